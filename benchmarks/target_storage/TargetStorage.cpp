// target_storage [STEP...] [rounds=N]
//
// Whether the storage of a render target given back leaves the process. Opens the game's window
// and context (GLES 3.0, double-buffered, 24-bit depth, 8-bit stencil) with blocks from 256 KiB
// mapped on their own, as the game sets them, plays a round that leaves nothing behind and counts
// the anonymous memory mapped. Then, for each round (4 unless given), it makes a colour texture
// and framebuffer of a screen's size (1152 x 784), clears and draws into it, samples it into the
// window, presents, deletes both and presents three frames of the window cleared, and prints, as
// one line of JSON, how many screens' worth of storage more than at the start each round leaves
// mapped. Each STEP adds one thing the game does around a target:
//
//   depth        a depth and stencil renderbuffer attached to the target
//   depthtex     a depth and stencil texture attached in its place
//   depthtest    the target drawn into with the depth test on
//   stenciltest  the target drawn into marking the stencil
//   scissor      the target drawn and sampled under a scissor test
//   invalidate   the target's colour invalidated before it is cleared
//   unit1        the target sampled on the second unit beside a picture on the first
//   unit15       the texture made and set up on unit 15, sampled on the first
//   texparam     the texture's filter changed after it was sampled, and sampled again
//   intotarget   the target sampled into a second target, which the window then samples
//   intopair     ... by a program that samples a second picture on the second unit
//   blit         half the target copied into the window with glBlitFramebuffer
//   blitall      the whole of it copied so
//   blitmany     copied 20 times, a frame presented after each
//   blitdepthtest  copied with the depth test, depth writes and culling on
//   blitin       the window copied into the target with glBlitFramebuffer
//   copytex      the window copied into the target's texture with glCopyTexSubImage2D
//   readback     a pixel read back from the target
//   samename     the next round's target made before this one's is deleted
//   unflushed    deleted before the frame that samples it is presented
//   bound        the texture left bound to its unit when deleted
//   fbbound      the framebuffer left bound when deleted
//   detach       the attachments taken off the framebuffer before it is deleted
//   finish       glFinish after the delete
//   flush        glFlush after each draw
//   noswap       no frame presented or finished
//   rebind       the frames after the delete sample another picture on the first unit
//   keepprog     ... with another program than the one that sampled the target
//   tinyclear    after the delete, a framebuffer of one pixel bound and cleared
//   tinydraw     ... bound and drawn into, sampling another picture
//   tinyblit     ... copied into another of one pixel
//   tinybind     ... only bound (with tinyflush: and flushed)
//
// A software rasteriser keeps storage it still refers to: 1.00 after every round means the last
// round's target stays mapped until something later lets it go, 0.00 that it left with its delete.
#include "bare_window/BareWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <malloc.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int Width = 1152, Height = 784;
constexpr double ScreenKiB = Width * Height * 4 / 1024.0;

const char* VertexSource = R"(#version 300 es
layout(location = 0) in vec2 position;
out vec2 uv;
void main() {
    uv = position * 0.5 + 0.5;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

const char* FillSource = R"(#version 300 es
precision mediump float;
in vec2 uv;
out vec4 colour;
void main() { colour = vec4(uv, 0.5, 1.0); }
)";

const char* SampleSource = R"(#version 300 es
precision mediump float;
uniform sampler2D picture;
in vec2 uv;
out vec4 colour;
void main() { colour = texture(picture, uv); }
)";

const char* PairSource = R"(#version 300 es
precision mediump float;
uniform sampler2D first;
uniform sampler2D second;
in vec2 uv;
out vec4 colour;
void main() { colour = texture(first, uv) * texture(second, uv); }
)";

GLuint Link(const char* fragment) {
    GLuint program = glCreateProgram();
    glAttachShader(program, Bare::Compile("target_storage", GL_VERTEX_SHADER, VertexSource));
    glAttachShader(program, Bare::Compile("target_storage", GL_FRAGMENT_SHADER, fragment));
    glLinkProgram(program);
    return program;
}

/// KiB of anonymous memory mapped (mappings of no file). Blocks mapped on their own next to
/// each other merge into one mapping, so what is counted is the sum, not the mappings.
long AnonymousKiB() {
    std::ifstream smaps("/proc/self/smaps");
    long total = 0;
    bool anonymous = false;
    for (std::string line; std::getline(smaps, line);) {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
            line.find('-') != std::string::npos && line.find(' ') > line.find('-')) {
            // "start-end perms offset dev inode [path]": anonymous when there is no path.
            size_t fields = 0, at = 0;
            while (fields < 5 && (at = line.find(' ', at)) != std::string::npos) {
                while (at < line.size() && line[at] == ' ')
                    ++at;
                ++fields;
            }
            anonymous = at == std::string::npos || at >= line.size();
            continue;
        }
        if (anonymous && line.rfind("Size:", 0) == 0)
            total += std::strtol(line.c_str() + 5, nullptr, 10);
    }
    return total;
}

const std::set<std::string> Known = {
    "depth",    "depthtex", "depthtest",  "stenciltest", "scissor",   "invalidate", "unit1",
    "unit15",   "texparam", "intotarget", "blit",        "blitall",   "blitmany",   "blitdepthtest",
    "blitin",   "copytex",  "readback",   "samename",    "unflushed", "bound",      "fbbound",
    "detach",   "finish",   "flush",      "noswap",      "rebind",    "keepprog",   "tinyclear",
    "tinydraw", "tinyblit", "tinybind",   "tinyflush",   "intopair"};

struct Steps {
    std::set<std::string> on;
    int rounds = 4;
    bool operator()(const char* name) const { return on.count(name) != 0; }
};

struct Target {
    GLuint color = 0, framebuffer = 0, depth = 0;
};

Target Make(const Steps& step) {
    Target t;
    glGenTextures(1, &t.color);
    glActiveTexture(step("unit15") ? GL_TEXTURE15 : GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, Width, Height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (step("depth")) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, Width, Height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    } else if (step("depthtex")) {
        glGenTextures(1, &t.depth);
        glBindTexture(GL_TEXTURE_2D, t.depth);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH24_STENCIL8, Width, Height);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, t.depth, 0);
        glBindTexture(GL_TEXTURE_2D, t.color);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        std::fprintf(stderr, "target_storage: the target is incomplete\n");
        std::exit(1);
    }
    return t;
}

void Delete(Target& t, const Steps& step) {
    if (!step("fbbound"))
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    else
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    if (step("detach")) {
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        if (!step("fbbound"))
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    if (!step("bound")) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE15);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
    glDeleteFramebuffers(1, &t.framebuffer);
    if (step("depth"))
        glDeleteRenderbuffers(1, &t.depth);
    else if (step("depthtex"))
        glDeleteTextures(1, &t.depth);
    glDeleteTextures(1, &t.color);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    t = {};
}

} // namespace

int main(int argc, char** argv) {
    // As the game sets it: blocks from 256 KiB mapped on their own and unmapped once freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
    Steps step;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "rounds=", 7) == 0)
            step.rounds = std::atoi(argv[i] + 7);
        else if (Known.count(argv[i]))
            step.on.insert(argv[i]);
        else {
            std::fprintf(stderr, "target_storage: no step \"%s\"\n", argv[i]);
            return 2;
        }
    }
    if (step.rounds <= 0) {
        std::fprintf(stderr, "target_storage: rounds must be a positive whole number\n");
        return 2;
    }
    Bare::Window window;
    if (!window.Open("target_storage", "target storage", Width, Height))
        return 1;

    GLuint fill = Link(FillSource), sample = Link(SampleSource), other = Link(SampleSource),
           pair = Link(PairSource);
    glUseProgram(pair);
    glUniform1i(glGetUniformLocation(pair, "first"), 0);
    glUniform1i(glGetUniformLocation(pair, "second"), 1);
    const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    GLuint buffer, layout;
    glGenVertexArrays(1, &layout);
    glBindVertexArray(layout);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    GLuint small;
    glGenTextures(1, &small);
    glBindTexture(GL_TEXTURE_2D, small);
    const unsigned char white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    GLuint tiny, tiny2, tinyColor[2];
    glGenTextures(2, tinyColor);
    glGenFramebuffers(1, &tiny);
    glGenFramebuffers(1, &tiny2);
    for (int i = 0; i < 2; ++i) {
        glBindTexture(GL_TEXTURE_2D, tinyColor[i]);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 1, 1);
        glBindFramebuffer(GL_FRAMEBUFFER, i == 0 ? tiny : tiny2);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tinyColor[i], 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Width, Height);

    auto present = [&](const Steps& step) {
        SDL_GL_SwapWindow(window.Handle);
        if (!step("noswap"))
            glFinish();
    };
    auto draw = [&](const Steps& step) {
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        if (step("flush"))
            glFlush();
    };
    auto playRound = [&](const Steps& step, Target& waiting) {
        Target t = waiting.framebuffer ? waiting : Make(step);
        waiting = {};
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        if (step("scissor")) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, 0, Width, Height);
        }
        if (step("invalidate")) {
            const GLenum color = GL_COLOR_ATTACHMENT0;
            glInvalidateFramebuffer(GL_DRAW_FRAMEBUFFER, 1, &color);
        }
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | (t.depth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
        glUseProgram(fill);
        if (step("depthtest"))
            glEnable(GL_DEPTH_TEST);
        if (step("stenciltest")) {
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_ALWAYS, 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        }
        draw(step);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_STENCIL_TEST);
        if (step("blitin") || step("copytex")) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
            if (step("blitin"))
                glBlitFramebuffer(0, 0, Width, Height, 0, 0, Width, Height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            if (step("copytex")) {
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, t.color);
                glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, Width / 2, Height / 2);
            }
            glBindFramebuffer(GL_READ_FRAMEBUFFER, t.framebuffer);
        }
        if (step("readback")) {
            unsigned char pixel[4];
            glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        if (step("unit1")) {
            // Sampled beside another picture, on the second unit.
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, small);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, t.color);
            glUseProgram(pair);
        } else {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, t.color);
            glUseProgram(sample);
        }
        draw(step);
        if (step("texparam")) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            draw(step);
        }
        if (step("intotarget")) {
            // Sampled into a second target as well, which the window then samples.
            Steps plain;
            if (step("depth"))
                plain.on.insert("depth");
            Target second = Make(plain);
            glBindFramebuffer(GL_FRAMEBUFFER, second.framebuffer);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, t.color);
            if (step("intopair")) {
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, small);
                glUseProgram(pair);
            }
            draw(step);
            glUseProgram(sample);
            glActiveTexture(GL_TEXTURE0);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glBindTexture(GL_TEXTURE_2D, second.color);
            draw(step);
            present(step);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, small);
            draw(step);
            Delete(second, plain);
        }
        if (step("blit") || step("blitall")) {
            const int w = step("blitall") ? Width : Width / 2, h = step("blitall") ? Height : Height / 2;
            glBindFramebuffer(GL_READ_FRAMEBUFFER, t.framebuffer);
            if (step("blitdepthtest")) {
                glEnable(GL_DEPTH_TEST);
                glDepthMask(GL_TRUE);
                glEnable(GL_CULL_FACE);
            }
            for (int again = 0; again < (step("blitmany") ? 20 : 1); ++again) {
                glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
                if (step("blitmany"))
                    present(step);
            }
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        }
        if (step("samename"))
            waiting = Make(step);
        if (!step("unflushed"))
            present(step);
        if (step("fbbound"))
            glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        if (step("unit1") && !step("bound")) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        Delete(t, step);
        if (step("finish"))
            glFinish();
        if (step("tinydraw") || step("tinyblit") || step("tinyclear") || step("tinybind")) {
            // Something small drawn into a framebuffer of a pixel, after the target is deleted.
            glBindFramebuffer(GL_FRAMEBUFFER, tiny);
            glViewport(0, 0, 1, 1);
            if (step("tinyclear"))
                glClear(GL_COLOR_BUFFER_BIT);
            if (step("tinyflush"))
                glFlush();
            if (step("tinydraw")) {
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, small);
                glUseProgram(sample);
                draw(step);
            }
            if (step("tinyblit")) {
                glBindFramebuffer(GL_READ_FRAMEBUFFER, tiny);
                glBindFramebuffer(GL_DRAW_FRAMEBUFFER, tiny2);
                glBlitFramebuffer(0, 0, 1, 1, 0, 0, 1, 1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            }
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, Width, Height);
            if (step("tinyflush"))
                glFlush();
        }
        // The frames after: the window drawn with another picture on the first unit, or plain.
        for (int i = 0; i < 3; ++i) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glClear(GL_COLOR_BUFFER_BIT);
            if (step("rebind")) {
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, small);
                glUseProgram(step("keepprog") ? other : sample);
                draw(step);
            }
            if (!step("noswap"))
                present(step);
        }
    };
    // A few frames of the window alone, and a round that leaves nothing held, before counting.
    for (int i = 0; i < 3; ++i) {
        glClear(GL_COLOR_BUFFER_BIT);
        present(step);
    }
    Target waiting;
    Steps warmUp;
    warmUp.on = {"rebind"};
    playRound(warmUp, waiting);
    const long atStart = AnonymousKiB();
    std::vector<double> afterRounds;
    for (int round = 0; round < step.rounds; ++round) {
        playRound(step, waiting);
        afterRounds.push_back(double(AnonymousKiB() - atStart) / ScreenKiB);
    }
    if (waiting.framebuffer)
        Delete(waiting, step);
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        std::fprintf(stderr, "target_storage: GL error 0x%x\n", error);
        return 1;
    }
    std::printf("{\"steps\": \"");
    for (const auto& s : step.on)
        std::printf("%s ", s.c_str());
    std::printf("\", \"atStartKiB\": %ld, \"screensAfterRounds\": [", atStart);
    for (size_t i = 0; i < afterRounds.size(); ++i)
        std::printf("%s%.2f", i ? ", " : "", afterRounds[i]);
    std::printf("]}\n");
    return 0;
}

// bare_draw TRIANGLES [FRAMES] [WIDTH HEIGHT]
//
// Draws TRIANGLES lit triangles over a WIDTH x HEIGHT window (1152 x 784 unless given) as
// often as FRAMES (300 unless given), each frame cleared, depth-tested, drawn in one call,
// presented and finished, and prints the frame times as one line of JSON. The triangles tile
// the window once, as a bumpy grid lit by one light, so every pixel is filled once: the least
// any renderer has to do for a picture of that many triangles at that size. The game's frame
// is measured against it in the same run (scripts/bench), which keeps the ratio meaningful on
// a machine whose load changes from minute to minute.
#include "bare_window/BareWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char* VertexSource = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
out vec3 vNormal;
void main() {
    vNormal = normal;
    gl_Position = vec4(position, 1.0);
}
)";

const char* FragmentSource = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
out vec4 colour;
void main() {
    vec3 light = normalize(vec3(0.4, 0.7, -0.6));
    float lit = max(dot(normalize(vNormal), light), 0.0);
    colour = vec4(vec3(0.95, 0.75, 0.5) * (0.35 + 0.65 * lit), 1.0);
}
)";

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    auto index = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

long Argument(int argc, char** argv, int index, long fallback) {
    if (index >= argc)
        return fallback;
    char* end = nullptr;
    long value = std::strtol(argv[index], &end, 10);
    if (end == argv[index] || *end != '\0' || value <= 0) {
        std::fprintf(stderr, "bare_draw: \"%s\" is not a positive whole number\n", argv[index]);
        std::exit(2);
    }
    return value;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 5 || argc == 4) {
        std::fprintf(stderr, "usage: bare_draw TRIANGLES [FRAMES] [WIDTH HEIGHT]\n");
        return 2;
    }
    long triangles = Argument(argc, argv, 1, 0);
    long frames = Argument(argc, argv, 2, 300);
    int width = int(Argument(argc, argv, 3, 1152)), height = int(Argument(argc, argv, 4, 784));

    // The game's own window and context: GLES 3.0, double-buffered, 24-bit depth, 8-bit stencil.
    Bare::Window window;
    if (!window.Open("bare_draw", "bare draw", width, height))
        return 1;

    // A grid of cells of two triangles each, as near to square on screen as the count allows,
    // over a gently bumpy surface so that the light varies across it.
    long cells = (triangles + 1) / 2;
    long columns = std::max(1L, std::lround(std::sqrt(double(cells) * width / height)));
    long rows = (cells + columns - 1) / columns;
    std::vector<float> vertices;
    vertices.reserve(size_t((columns + 1) * (rows + 1) * 6));
    for (long row = 0; row <= rows; ++row)
        for (long column = 0; column <= columns; ++column) {
            float u = float(column) / float(columns), v = float(row) / float(rows);
            float du = 0.3f * std::cos(u * 12.0f) * std::sin(v * 9.0f);
            float dv = 0.3f * std::sin(u * 12.0f) * std::cos(v * 9.0f);
            float length = std::sqrt(du * du + dv * dv + 1.0f);
            vertices.insert(vertices.end(), {u * 2 - 1, v * 2 - 1, 0.5f - 0.25f * v, du / length, dv / length,
                                             -1.0f / length});
        }
    std::vector<GLuint> indices;
    indices.reserve(size_t(triangles * 3));
    for (long cell = 0; cell < cells; ++cell) {
        auto at = [&](long row, long column) { return GLuint(row * (columns + 1) + column); };
        long row = cell / columns, column = cell % columns;
        indices.insert(indices.end(), {at(row, column), at(row + 1, column), at(row + 1, column + 1)});
        if (long(indices.size()) < triangles * 3)
            indices.insert(indices.end(), {at(row, column), at(row + 1, column + 1), at(row, column + 1)});
    }

    GLuint program = glCreateProgram();
    glAttachShader(program, Bare::Compile("bare_draw", GL_VERTEX_SHADER, VertexSource));
    glAttachShader(program, Bare::Compile("bare_draw", GL_FRAGMENT_SHADER, FragmentSource));
    glLinkProgram(program);
    GLuint buffers[2], layout;
    glGenVertexArrays(1, &layout);
    glBindVertexArray(layout);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glUseProgram(program);
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glClearColor(0.55f, 0.75f, 0.95f, 1.0f);

    // A few frames first, so that the shader's compilation and the upload are not counted.
    std::vector<double> times;
    times.reserve(size_t(frames));
    for (long frame = -5; frame < frames; ++frame) {
        auto start = std::chrono::steady_clock::now();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr);
        SDL_GL_SwapWindow(window.Handle);
        glFinish();
        auto end = std::chrono::steady_clock::now();
        if (frame >= 0)
            times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        std::fprintf(stderr, "bare_draw: GL error 0x%x\n", error);
        return 1;
    }
    std::printf("{\"triangles\": %ld, \"frames\": %ld, \"width\": %d, \"height\": %d, \"p50\": %.3f, "
                "\"p90\": %.3f, \"p99\": %.3f}\n",
                long(indices.size() / 3), frames, width, height, Percentile(times, 0.5),
                Percentile(times, 0.9), Percentile(times, 0.99));
    return 0;
}

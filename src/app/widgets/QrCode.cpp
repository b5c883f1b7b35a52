/*
 * Turns a text into a square of dark and light modules with libqrencode, and that square into a
 * texture. QrTexture relies on EncodeQr for the modules and passes its failure on as an empty
 * reference.
 */
#include "app/widgets/QrCode.h"

#include "engine/render/Texture2D.h"

#include <qrencode.h>

#include <memory>
#include <string>

namespace Client::UiExtensions {

std::optional<QrModules> EncodeQr(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    const std::string bytes(text);
    // The length is passed explicitly, so zero bytes inside the text are encoded too. The
    // pointer's deleter frees the library's result on every way out.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.data()), 0,
                          QR_ECLEVEL_M),
        &QRcode_free);
    if (!code || code->width <= 0)
        return std::nullopt;
    QrModules modules;
    modules.Side = code->width;
    modules.Dark.resize(size_t(code->width) * size_t(code->width));
    // The library keeps a module's darkness in the lowest bit; the other bits tell its role in the
    // symbol and are masked off.
    for (size_t i = 0; i < modules.Dark.size(); ++i)
        modules.Dark[i] = (code->data[i] & 1) != 0;
    return modules;
}

Engine::Ref<Engine::Texture2D> QrTexture(std::string_view text) {
    auto modules = EncodeQr(text);
    if (!modules)
        return {};
    constexpr int margin = 4;
    const int side = modules->Side + 2 * margin;
    auto texture = Engine::New<Engine::Texture2D>(side, side, Engine::TextureFormat::RGBA32);
    texture->SetName("QR code");
    texture->SetFilter(Engine::FilterMode::Point);
    // Starting all white leaves only dark modules to write, and the margin needs no pass of its
    // own. A code of 21 modules makes a side of 29, and its top row lands in texture row 24.
    std::vector<Engine::Color32> pixels(size_t(side) * size_t(side), Engine::Color32{255, 255, 255, 255});
    for (int y = 0; y < modules->Side; ++y)
        for (int x = 0; x < modules->Side; ++x)
            if (modules->At(x, y))
                // The texture's rows run from the bottom up.
                pixels[size_t(side - 1 - (y + margin)) * size_t(side) + size_t(x + margin)] =
                    Engine::Color32{0, 0, 0, 255};
    texture->SetPixels32(pixels);
    texture->Apply(false);
    return texture;
}

} // namespace Client::UiExtensions

/*
 * Converts between PNG bytes and RGBA textures with libpng's simplified png_image interface.
 * Decode reads the header, checks the size and only then allocates and unpacks the pixels; Encode
 * measures the output first and writes it in a second call. Both pass a negative row stride, so
 * the flip between PNG's top-down rows and the texture's bottom-up rows happens inside libpng.
 */
#include "core/png_codec.h"

#include <cstdint>
#include <png.h>
#include <vector>

namespace core {

namespace {

void SetError(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    }
}

} // namespace

std::shared_ptr<engine::Texture> PngCodec::Decode(std::string_view bytes, std::string name, std::string* error) {
    if (bytes.empty()) {
        SetError(error, "no data");
        return nullptr;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        SetError(error, image.message);
        png_image_free(&image);
        return nullptr;
    }
    // The product is taken in 64 bits because 65536 x 65536 would wrap to 0 in 32 bits and pass
    // the limit.
    if (image.width == 0 || image.height == 0 ||
        static_cast<long long>(image.width) * static_cast<long long>(image.height) > MAX_PIXELS) {
        SetError(error, "picture size " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                            " is out of range");
        png_image_free(&image);
        return nullptr;
    }
    // The format must be set before the size and stride macros, which compute from it. With four
    // bytes per pixel, a 3x2 picture needs 24 bytes and a stride of 12.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    const auto stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    // A negative stride stores the bottom row first, the order textures keep.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), -stride, nullptr)) {
        SetError(error, image.message);
        png_image_free(&image);
        return nullptr;
    }
    auto texture = std::make_shared<engine::Texture>(std::move(name), static_cast<int>(image.width),
                                                     static_cast<int>(image.height));
    texture->SetPixels(std::move(pixels));
    return texture;
}

std::string PngCodec::Encode(const engine::Texture& texture) {
    if (!texture.HasPixels() || texture.Width() <= 0 || texture.Height() <= 0) {
        return {};
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.Width());
    image.height = static_cast<png_uint_32>(texture.Height());
    image.format = PNG_FORMAT_RGBA;
    const auto stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    png_alloc_size_t size = 0;
    // A null buffer makes libpng only report the needed byte count in size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, texture.Pixels().data(), -stride, nullptr)) {
        png_image_free(&image);
        return {};
    }
    std::string out(size, '\0');
    // Here size goes in as the buffer's capacity and comes back as the bytes written, which the
    // resize below applies.
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, texture.Pixels().data(), -stride, nullptr)) {
        png_image_free(&image);
        return {};
    }
    out.resize(size);
    return out;
}

} // namespace core

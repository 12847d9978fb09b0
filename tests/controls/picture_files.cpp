/*
 * Writes test picture files of a given size whose pixel colours come from a callback. BMP files
 * are assembled by hand as a 24-bit bottom-up image. JPEG, PNG and TIFF go through the Windows
 * Imaging Component encoder for that container, fed the same pixels in 24-bit BGR order. Each
 * writer returns false when any step fails, and WriteSolidPicture wraps WritePicture with a single
 * colour.
 */
#include "picture_files.h"

#include <wincodec.h>

#include <vector>

#include "scratch_folder.h"

namespace {

// A bottom-up 24-bit bitmap file, the plainest form a loader reads.
bool WriteBmp(const std::string& path, int width, int height, const PixelColour& colour) {
    // Rows are padded to a multiple of 4 bytes, e.g. width 5 gives 15 bytes, rounded up to 16.
    const int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = stride * height;
    file.bfType = 0x4D42;  // "BM"
    // The pixels follow the two headers directly, since no colour table is written at 24 bits.
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + info.biSizeImage;

    std::string bytes(reinterpret_cast<const char*>(&file), sizeof(file));
    bytes.append(reinterpret_cast<const char*>(&info), sizeof(info));
    std::string row(stride, '\0');
    // The file's first row is the picture's bottom row, so y counts down. Padding bytes stay zero,
    // because only the first width * 3 bytes of `row` are overwritten.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            COLORREF pixel = colour(x, y);
            row[x * 3] = static_cast<char>(GetBValue(pixel));
            row[x * 3 + 1] = static_cast<char>(GetGValue(pixel));
            row[x * 3 + 2] = static_cast<char>(GetRValue(pixel));
        }
        bytes += row;
    }
    return WriteFileBytes(path, bytes);
}

// Formats without a case of their own fall back to the BMP container.
const GUID& ContainerOf(PictureFormat format) {
    switch (format) {
    case PictureFormat::Jpeg: return GUID_ContainerFormatJpeg;
    case PictureFormat::Png: return GUID_ContainerFormatPng;
    case PictureFormat::Tiff: return GUID_ContainerFormatTiff;
    default: return GUID_ContainerFormatBmp;
    }
}

bool WriteEncoded(const std::string& path, PictureFormat format, int width, int height, const PixelColour& colour) {
    // COM must be initialised on this thread for CoCreateInstance. CoUninitialize below runs only
    // after a successful call, S_FALSE included, so a thread already in another apartment is left
    // as it was.
    HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    bool written = false;
    IWICImagingFactory* factory = nullptr;
    IWICStream* stream = nullptr;
    IWICBitmapEncoder* encoder = nullptr;
    IWICBitmapFrameEncode* frame = nullptr;
    IPropertyBag2* options = nullptr;
    std::wstring widePath(path.begin(), path.end());  // scratch paths are ASCII

    // No padding here, because WritePixels is given the stride: width 5 gives 15 bytes.
    const UINT stride = width * 3;
    std::vector<BYTE> pixels(static_cast<size_t>(stride) * height);
    // Rows are stored top-down, unlike WriteBmp, since that is the order WritePixels takes them
    // in.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            COLORREF pixel = colour(x, y);
            BYTE* at = &pixels[static_cast<size_t>(y) * stride + x * 3];
            at[0] = GetBValue(pixel);
            at[1] = GetGValue(pixel);
            at[2] = GetRValue(pixel);
        }
    }
    // SetPixelFormat may replace the requested format with the closest one the encoder supports;
    // the IsEqualGUID check then fails the write rather than hand over bytes in another layout.
    WICPixelFormatGUID pixelFormat = GUID_WICPixelFormat24bppBGR;
    // The && chain stops at the first failing step, and whatever interfaces were created by then
    // are released below either way.
    if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                   reinterpret_cast<void**>(&factory))) &&
        SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromFilename(widePath.c_str(), GENERIC_WRITE)) &&
        SUCCEEDED(factory->CreateEncoder(ContainerOf(format), nullptr, &encoder)) &&
        SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) &&
        SUCCEEDED(encoder->CreateNewFrame(&frame, &options)) && SUCCEEDED(frame->Initialize(options)) &&
        SUCCEEDED(frame->SetSize(width, height)) && SUCCEEDED(frame->SetPixelFormat(&pixelFormat)) &&
        IsEqualGUID(pixelFormat, GUID_WICPixelFormat24bppBGR) &&
        SUCCEEDED(frame->WritePixels(height, stride, static_cast<UINT>(pixels.size()), pixels.data())) &&
        SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit())) {
        written = true;
    }
    // Released in reverse order of creation, each only if it was created.
    if (options) options->Release();
    if (frame) frame->Release();
    if (encoder) encoder->Release();
    if (stream) stream->Release();
    if (factory) factory->Release();
    if (SUCCEEDED(init)) CoUninitialize();
    return written;
}

}  // namespace

bool WritePicture(const std::string& path, PictureFormat format, int width, int height, const PixelColour& colour) {
    if (format == PictureFormat::Bmp) return WriteBmp(path, width, height, colour);
    return WriteEncoded(path, format, width, height, colour);
}

bool WriteSolidPicture(const std::string& path, PictureFormat format, int width, int height, COLORREF colour) {
    // The lambda ignores its coordinates, so every pixel gets `colour`.
    return WritePicture(path, format, width, height, [colour](int, int) { return colour; });
}

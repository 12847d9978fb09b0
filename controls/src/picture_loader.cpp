#include "picture_loader.h"

#include <cstddef>
#include <cstring>

#include "image_codec_picture.h"

namespace {

// The whole file goes into one memory block handed to the stream, whose size
// is a 32-bit count for the loader: files of 4 GB or more are refused.
constexpr ULONGLONG kLargestFile = 0xFFFFFFFFull;

// Reads the file into a movable memory block. Returns the block, or null with
// everything closed again.
HGLOBAL ReadWholeFile(const char* path, DWORD* size) {
    HANDLE file = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_READONLY, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;

    LARGE_INTEGER length;
    if (!GetFileSizeEx(file, &length) || length.QuadPart <= 0 ||
        static_cast<ULONGLONG>(length.QuadPart) > kLargestFile) {
        CloseHandle(file);
        return nullptr;
    }
    *size = static_cast<DWORD>(length.QuadPart);

    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, *size);
    void* bytes = block ? GlobalLock(block) : nullptr;
    if (!bytes) {
        if (block) GlobalFree(block);
        CloseHandle(file);
        return nullptr;
    }
    DWORD read = 0;
    // A short read leaves part of the block unwritten: no picture from it.
    const bool whole = ReadFile(file, bytes, *size, &read, nullptr) && read == *size;
    CloseHandle(file);
    GlobalUnlock(block);
    if (!whole) {
        GlobalFree(block);
        return nullptr;
    }
    return block;
}

}  // namespace

PictureLoader::PictureLoader(const char* source) : picture(nullptr), path(), widthHimetric(0), heightHimetric(0) {
    // Cutting a long path short could name another file.
    if (source && std::strlen(source) < sizeof(path)) std::strcpy(path, source);
}

PictureLoader::~PictureLoader() {
    if (picture) picture->Release();
    picture = nullptr;
}

bool PictureLoader::Load() {
    if (picture) {
        picture->Release();
        picture = nullptr;
    }
    if (path[0] == '\0') return false;

    DWORD size = 0;
    HGLOBAL block = ReadWholeFile(path, &size);
    if (!block) return false;

    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream)) || !stream) {
        GlobalFree(block);  // the stream did not take it
        return false;
    }

    IPicture* loaded = nullptr;
    HRESULT result = OleLoadPicture(stream, static_cast<LONG>(size), FALSE, IID_IPicture,
                                    reinterpret_cast<void**>(&loaded));
    if (FAILED(result) || !loaded) {
        if (loaded) loaded->Release();
        loaded = nullptr;
        // Formats the OLE loader does not know may still be photos.
        LARGE_INTEGER start = {};
        if (SUCCEEDED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) loaded = DecodeWithImageCodecs(stream);
    }
    stream->Release();
    if (!loaded) return false;

    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    if (FAILED(loaded->get_Width(&width)) || FAILED(loaded->get_Height(&height))) {
        loaded->Release();
        return false;
    }
    picture = loaded;
    widthHimetric = width;
    heightHimetric = height;
    return true;
}

// The loader's members, in this order.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(PictureLoader, picture) == 0);
static_assert(offsetof(PictureLoader, path) == sizeof(void*));
static_assert(offsetof(PictureLoader, widthHimetric) == sizeof(void*) + MAX_PATH);
static_assert(offsetof(PictureLoader, heightHimetric) == offsetof(PictureLoader, widthHimetric) + 4);
#pragma GCC diagnostic pop

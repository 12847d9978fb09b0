#pragma once
// The decoded picture of a file, as the picture control holds it.
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

class PictureLoader {
public:
    // Copies the path (at most MAX_PATH - 1 characters; a longer path is
    // kept empty and loads nothing). Nothing is read yet.
    explicit PictureLoader(const char* path);
    // Releases the picture.
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // Reads the whole file and decodes it. Returns false, leaving no picture,
    // when the file cannot be opened or read or its data is no picture.
    bool Load();

    IPicture* picture;
    char path[MAX_PATH];
    LONG widthHimetric;
    LONG heightHimetric;
};

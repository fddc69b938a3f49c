/*
 * Returns the file's picture only when decodesWhole proves it whole, otherwise a null picture.
 */
#include "imaging/FileCheck.h"

#include "imaging/Decoding.h"

Picture acceptPicture(const std::filesystem::path &path, const DecodeCancel *cancel)
{
    const Picture picture = Picture::fromFile(path);
    return decodesWhole(picture, cancel) ? picture : Picture();
}

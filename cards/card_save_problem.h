#pragma once
// Why a card picture could not be saved, as a Chinese sentence for the user.
#include <QString>

#include "cards/picture_files.h"

namespace lunavex {

// Why bytes could not be written to the file at path, found by looking at
// the place: the folder is missing or no folder, the file is a folder or
// read-only, writing there is not allowed, the disk is read-only or full;
// otherwise that the disk did not take the file.
QString FileWriteProblem(const QString& path, qint64 bytes);

// The snapshot at path does not read as a picture.
QString UnreadableSnapshotText(const QString& path);

// Why ConvertBmpToJpeg(snapshot, target, ...) failed with result; "" for Done.
QString JpegConversionProblem(JpegConversionResult result, const QString& snapshot, const QString& target);

}  // namespace lunavex

#pragma once
// The launcher's pictures, drawn rather than shipped as image files: the brand logo, a
// screw compressor, a reciprocating compressor, a book for the instructions and the
// banner of the version window.

#include <QPixmap>

namespace verko::launcher {

QPixmap LogoPicture(int width, int height);
QPixmap ScrewPicture(int width, int height);
QPixmap ReciproPicture(int width, int height);
QPixmap BookPicture(int width, int height);
QPixmap BannerPicture(int width, int height);

}  // namespace verko::launcher

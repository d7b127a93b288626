#pragma once

#include "export/PdfCompactor.h"

#include <QImage>

// A picture as an image object of a PDF file, at its own size.
namespace PdfPicture {

// Lossless (Flate with PNG's row filters, grey when every pixel is grey)
// when that comes out no larger than JPEG at the quality Qt's PDF writer
// gives pictures; that JPEG otherwise, which is what the picture was before
// the choice. Transparency goes into a lossless soft mask. The rows are
// deflated in bands on Qt's global thread pool, beside the JPEG; not to be
// called on a thread of that pool. Empty data when neither could be made.
PdfCompactor::Picture Encode(const QImage& picture);

} // namespace PdfPicture

#pragma once

#include "export/PdfCompactor.h"

#include <QImage>
#include <memory>

// A picture as an image object of a PDF file, at its own size: lossless
// (Flate with PNG's row filters, grey when every pixel is grey) when that
// comes out no larger than JPEG at the quality Qt's PDF writer gives
// pictures, and that JPEG otherwise, which is what the picture was before the
// choice. Transparency goes into a lossless soft mask.
namespace PdfPicture {

// The encoding runs on the thread pool from the moment this is made, the
// picture's rows in bands at once, beside its JPEG.
class Encoding
{
public:
    explicit Encoding(const QImage& picture);
    ~Encoding();
    Encoding(const Encoding&) = delete;
    Encoding& operator=(const Encoding&) = delete;

    // Waits for the encoding to end; empty data when it failed. Not to be
    // called on a thread of the pool.
    PdfCompactor::Picture Result();

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace PdfPicture

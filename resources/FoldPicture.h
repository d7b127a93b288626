#pragma once

#include <QPixmap>
#include <QSize>

// The small pictures beside the fold buttons of the new-card and size
// dialogs, drawn here for each fold type: on the left the printed sheet with
// its fold lines (dashed) and, for the note cards, the line to cut along
// (red); an arrow; on the right the finished card with an arrow showing the
// way it opens (sideways like a book, upwards like a calendar, or turned over
// for the postcard).
namespace FoldPicture {

inline constexpr QSize kSize(96, 44);

QPixmap ForFold(int foldType);

} // namespace FoldPicture

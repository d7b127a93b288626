// Copy and paste: the card's own element format, plain text and pictures,
// between the system's clipboard and the card.
#include "document/CQuindleDoc.h"
#include "document/CardEditing.h"
#include "export/SelectionPicture.h"
#include "view/CQuindleView.h"
#include "view/ViewClipboard.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QMimeData>

namespace {

// A copy as the clipboard offers it: the card's own format for the program,
// and for other programs a PNG picture of the selection (and its texts as
// plain text). The picture is drawn when copied, but made into a PNG file
// only once a program asks for one.
class SelectionMimeData : public QMimeData
{
public:
    explicit SelectionMimeData(QImage picture) : m_picture(std::move(picture)) {}

    QStringList formats() const override
    {
        QStringList all = QMimeData::formats();
        if (!m_picture.isNull())
            all.append(ViewClipboard::kPictureFormat);
        return all;
    }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override
    {
        if (mimeType != ViewClipboard::kPictureFormat || m_picture.isNull())
            return QMimeData::retrieveData(mimeType, type);
        if (m_png.isEmpty()) {
            QBuffer buffer(&m_png);
            buffer.open(QIODevice::WriteOnly);
            m_picture.save(&buffer, "PNG");
        }
        return m_png;
    }

private:
    QImage m_picture;
    mutable QByteArray m_png;
};

} // namespace

void CQuindleView::Copy()
{
    m_doc.PrepareForDrawing();
    auto* data = new SelectionMimeData(SelectionPicture::Render(m_doc));
    data->setData(ViewClipboard::kElementFormat, CardEditing::CopySelection(m_doc));
    const QString text = CardEditing::CopySelectionText(m_doc);
    if (!text.isEmpty())
        data->setText(text);
    QApplication::clipboard()->setMimeData(data);
}

void CQuindleView::Paste()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data)
        return;
    // The card's own elements come alone: the picture and the text a copy
    // offers beside them are the same elements, for other programs.
    if (data->hasFormat(ViewClipboard::kElementFormat)) {
        const QByteArray bytes = data->data(ViewClipboard::kElementFormat);
        if (bytes.isEmpty())
            return; // announced but not there: nothing else is tried
        CardEditing::PasteElements(m_doc, bytes);
        return;
    }
    // Other programs' parts are independent: a clipboard holding several
    // of them pastes each.
    if (data->hasText())
        CardEditing::PasteText(m_doc, data->text());
    if (data->hasImage())
        CardEditing::PasteImage(m_doc, qvariant_cast<QImage>(data->imageData()));
}

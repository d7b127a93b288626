// Copy and paste: the card's own element format, plain text and pictures,
// between the system's clipboard and the card.
#include "document/CQuindleDoc.h"
#include "document/CardEditing.h"
#include "view/CQuindleView.h"
#include "view/ViewClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

void CQuindleView::Copy()
{
    auto* data = new QMimeData;
    data->setData(ViewClipboard::kElementFormat, CardEditing::CopySelection(m_doc));
    QApplication::clipboard()->setMimeData(data);
}

void CQuindleView::Paste()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data)
        return;
    // The three parts are independent: a clipboard holding several of them
    // pastes each.
    if (data->hasFormat(ViewClipboard::kElementFormat)) {
        const QByteArray bytes = data->data(ViewClipboard::kElementFormat);
        if (bytes.isEmpty())
            return; // announced but not there: nothing else is tried
        CardEditing::PasteElements(m_doc, bytes);
    }
    if (data->hasText())
        CardEditing::PasteText(m_doc, data->text());
    if (data->hasImage())
        CardEditing::PasteImage(m_doc, qvariant_cast<QImage>(data->imageData()));
}

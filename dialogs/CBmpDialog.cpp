/*
 * Extends Qt's file dialog with a picture preview that is read on pool threads. A selection raises
 * m_generation, publishes the number in m_latest and starts a read carrying it; the result comes
 * back through a QFutureWatcher on the interface thread and is shown if its number is still
 * current. Dropping the preview, accepting or destroying the dialog raises the number too, which
 * cancels reads under way and discards late results. m_generation belongs to the interface thread;
 * m_latest is its atomic copy for the readers.
 */
#include "dialogs/CBmpDialog.h"

#include "dialogs/controls/PicturePreview.h"
#include "picture/PictureImport.h"
#include "platform/CancelFlag.h"

#include <QCheckBox>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

bool g_showPreview = true;

// A read is cancelled once a later selection, or the dialog's end, has
// left it behind.
class Superseded : public CancelFlag
{
public:
    // Shares ownership of the counter, so a read that outlives the dialog can still look at it.
    Superseded(std::shared_ptr<std::atomic<int>> latest, int generation)
        : m_latest(std::move(latest)), m_generation(generation)
    {
    }
    // A plain mismatch is enough, as the generation only goes up.
    bool IsCancelled() const override { return m_latest->load() != m_generation; }

private:
    std::shared_ptr<std::atomic<int>> m_latest;
    int m_generation;
};

PictureImport::Preview readPreview(const QString& path, QSize area, const CancelFlag& cancel)
{
    return PictureImport::ReadPreview(path, area, &cancel);
}

} // namespace

CBmpDialog::CBmpDialog(QWidget* parent, const QString& folder, const QString& filter,
                       const QStringList& places)
    : QFileDialog(parent, QStringLiteral("Open"), folder), m_reader(&readPreview),
      m_latest(std::make_shared<std::atomic<int>>(0))
{
    // The panel is added to the grid of Qt's own widgets further down, which a native dialog would
    // not offer.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    setNameFilters(NameFilters(filter));
    if (!places.isEmpty()) {
        // setSidebarUrls replaces the list, so it starts from the present entries; a place already
        // there is not added twice.
        QList<QUrl> side = sidebarUrls();
        for (const QString& place : places) {
            const QUrl url = QUrl::fromLocalFile(place);
            if (!side.contains(url))
                side.append(url);
        }
        setSidebarUrls(side);
    }

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("5000"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(QStringLiteral("Preview"), panel));
    m_area = new PicturePreview(panel);
    m_area->setObjectName(QStringLiteral("5001"));
    column->addWidget(m_area);
    m_width = new QLabel(panel);
    m_width->setObjectName(QStringLiteral("5002"));
    m_height = new QLabel(panel);
    m_height->setObjectName(QStringLiteral("5003"));
    m_status = new QLabel(panel);
    m_status->setObjectName(QStringLiteral("5005"));
    m_show = new QCheckBox(QStringLiteral("Show Preview"), panel);
    m_show->setObjectName(QStringLiteral("5006"));
    for (QWidget* w : {static_cast<QWidget*>(m_width), static_cast<QWidget*>(m_height),
                       static_cast<QWidget*>(m_status), static_cast<QWidget*>(m_show)})
        column->addWidget(w);
    column->addStretch(1);
    // Qt's own dialog lays itself out on a grid: the preview takes a column
    // of its own on the right.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(panel, 0, grid->columnCount(), grid->rowCount(), 1);

    // Room for the list beside the preview.
    resize(sizeHint().expandedTo(QSize(kWidth, kHeight)));
    // The slot hangs on clicked, which setChecked does not emit, so setting the box here starts no
    // read.
    m_show->setChecked(g_showPreview);
    connect(this, &QFileDialog::currentChanged, this, &CBmpDialog::SelectionChanged);
    connect(m_show, &QCheckBox::clicked, this, &CBmpDialog::ShowPreviewClicked);
}

// No read carries the new number, so they all find themselves superseded. The reading threads hold
// copies and no pointer to the dialog, so there is no need to wait for them.
CBmpDialog::~CBmpDialog()
{
    // Reads still on their way stop at their next look.
    m_latest->store(++m_generation);
}

QString CBmpDialog::Choose(QWidget* parent, const QString& folder, const QString& filter,
                           const QStringList& places)
{
    CBmpDialog dialog(parent, folder, filter, places);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void CBmpDialog::SetPreviewReader(PreviewReader reader)
{
    m_reader = std::move(reader);
}

bool CBmpDialog::ShowPreview()
{
    return g_showPreview;
}

void CBmpDialog::SetShowPreview(bool show)
{
    g_showPreview = show;
}

QStringList CBmpDialog::NameFilters(const QString& filter)
{
    QStringList filters;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Takes the parts in pairs of name and patterns. "Name|*.a; *.b||" splits into "Name", "*.a;
    // *.b" and two empty parts: the first pair gives "Name (*.a *.b)", and the empty name after it
    // ends the loop. A last name without patterns is left out.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns)
            p = p.trimmed();
        // A part of blanks alone passes SkipEmptyParts and becomes empty only by trimming, so it
        // is removed here.
        patterns.removeAll(QString());
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

bool CBmpDialog::IsPreviewable(const QString& path)
{
    static const QStringList kEndings = {QStringLiteral(".bmp"), QStringLiteral(".jpg"),
                                         QStringLiteral(".gif"), QStringLiteral(".wmf"),
                                         QStringLiteral(".png"), QStringLiteral(".tif")};
    // Lower case makes the test ignore case. The listed endings have four characters with the dot;
    // ".jpeg" has five and needs its own test.
    const QString lower = path.toLower();
    return kEndings.contains(lower.right(4)) || lower.endsWith(QLatin1String(".jpeg"));
}

void CBmpDialog::SelectionChanged(const QString& path)
{
    // Kept even while previews are off, so that ticking "Show Preview" can read the file already
    // selected.
    m_current = path;
    if (!m_show->isChecked()) {
        DropPreview();
        return;
    }
    if (!IsPreviewable(path))
        return;
    // Whatever was on its way for an earlier selection is not wanted now.
    const int generation = ++m_generation;
    m_status->setText(QStringLiteral("Loading..."));
    auto* watcher = new QFutureWatcher<PictureImport::Preview>(this);
    ++m_reading;
    // Connected before setFuture, so that a read that finishes at once is not missed.
    connect(watcher, &QFutureWatcher<PictureImport::Preview>::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        // Counted down before the generation is compared, since a superseded read has come back
        // too.
        --m_reading;
        if (generation != m_generation)
            return;
        const PictureImport::Preview preview = watcher->result();
        m_status->clear();
        if (preview.picture.isNull()) {
            DropPreview();
            return;
        }
        m_area->SetPicture(preview.picture, preview.size);
        SetTexts(preview.size);
        Q_EMIT previewChanged();
    });
    // The area in device pixels: 200 x 150 at a ratio of 2 asks for 400 x 300. It is taken here
    // because widgets must not be touched from the pool thread.
    const QSize area = m_area->size() * m_area->devicePixelRatioF();
    // A preview still waiting for a thread when the selection has moved on
    // is not read at all.
    m_latest->store(generation);
    // Captures copies, not the dialog, so changing the reader or closing the dialog does not
    // disturb a read under way.
    watcher->setFuture(QtConcurrent::run([path, area, generation, latest = m_latest, read = m_reader] {
        const Superseded cancel(latest, generation);
        if (cancel.IsCancelled())
            return PictureImport::Preview{};
        return read(path, area, cancel);
    }));
}

void CBmpDialog::ShowPreviewClicked(bool checked)
{
    g_showPreview = checked;
    if (checked)
        SelectionChanged(m_current);
    else
        DropPreview();
}

// Moves the generation on first, so a read still under way cannot fill the area again. The status
// is cleared here because the handler of a superseded read returns before it would do so.
void CBmpDialog::DropPreview()
{
    m_latest->store(++m_generation);
    m_area->Clear();
    SetTexts(QSize());
    m_status->clear();
    Q_EMIT previewChanged();
}

void CBmpDialog::SetTexts(QSize size)
{
    // A default QSize is -1 x -1 and so invalid, which is how DropPreview asks for empty texts.
    if (!size.isValid()) {
        m_width->clear();
        m_height->clear();
        return;
    }
    m_width->setText(QString::asprintf("Width: %d pixels", size.width()));
    m_height->setText(QString::asprintf("Height: %d pixels", size.height()));
}

void CBmpDialog::accept()
{
    // Leaves pending reads behind before the base class handles the choice, so none of them
    // refills the cleared area.
    m_latest->store(++m_generation);
    m_area->Clear();
    QFileDialog::accept();
}

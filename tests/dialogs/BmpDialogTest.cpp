#include "../common/TestSupport.h"
#include "../picture/MetaFileWriter.h"

#include "commands/PictureCommands.h"
#include "dialogs/CBmpDialog.h"
#include "dialogs/controls/PicturePreview.h"
#include "picture/PictureImport.h"
#include "platform/CancelFlag.h"

#include <QAbstractProxyModel>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <memory>

namespace {

QString text(const QWidget& dialog, const char* id)
{
    auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(id));
    return label ? label->text() : QStringLiteral("<missing>");
}

// Makes `path` the current file of the dialog's list, as a click does.
void select(QFileDialog& dialog, const QString& path)
{
    auto* model = dialog.findChild<QFileSystemModel*>();
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_TRUE(model && list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->index(path).isValid(); }));
    auto* proxy = qobject_cast<QAbstractProxyModel*>(list->model());
    const QModelIndex index = model->index(path);
    list->setCurrentIndex(proxy ? proxy->mapFromSource(index) : index);
}

// Holds back every preview read but that of one file until Release() (or
// its own end, so that no thread of the pool is left waiting): the reads
// held arrive after that file's preview, however fast the machine.
class HeldReads
{
public:
    ~HeldReads() { Release(); }

    CBmpDialog::PreviewReader ReaderPassing(const QString& name)
    {
        return [name, gate = m_gate, held = m_held, cancelled = m_cancelled](const QString& path, QSize area,
                                                                             const CancelFlag& cancel) {
            if (QFileInfo(path).fileName() != name) {
                ++*held;
                gate.wait();
                if (cancel.IsCancelled())
                    ++*cancelled;
            }
            return PictureImport::ReadPreview(path, area, &cancel);
        };
    }
    void Release()
    {
        if (!m_released)
            m_open.set_value();
        m_released = true;
    }
    // Reads held back so far, and those of them that found themselves
    // cancelled once let go.
    int Held() const { return *m_held; }
    int Cancelled() const { return *m_cancelled; }

private:
    std::promise<void> m_open;
    std::shared_future<void> m_gate = m_open.get_future().share();
    std::shared_ptr<std::atomic<int>> m_held = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> m_cancelled = std::make_shared<std::atomic<int>>(0);
    bool m_released = false;
};

class BmpDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CBmpDialog::SetShowPreview(true);
        folder = TestSupport::FreshFolder(QStringLiteral("bmp-dialog"));
        QImage big(640, 480, QImage::Format_ARGB32);
        big.fill(0xFF204080);
        ASSERT_TRUE(big.save(folder + QStringLiteral("/big.png")));
        QImage small(20, 10, QImage::Format_ARGB32);
        small.fill(0xFFFF0000);
        ASSERT_TRUE(small.save(folder + QStringLiteral("/small.bmp")));
        MetaFileWriter w;
        w.Window(0, 0, 1200, 900)
            .Brush(0, 0xFF)
            .Select(0)
            .Box(MetaFileWriter::Ellipse, QRect(0, 0, 1200, 900));
        QFile wmf(folder + QStringLiteral("/clip.wmf"));
        ASSERT_TRUE(wmf.open(QIODevice::WriteOnly));
        wmf.write(w.Bytes(QRect(0, 0, 1200, 900), 100)); // 12 x 9 inches
        wmf.close();
        QFile notes(folder + QStringLiteral("/notes.txt"));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("words");
    }
    void TearDown() override { CBmpDialog::SetShowPreview(true); }

    // Selects `name` as the user would and waits for its preview.
    void Pick(CBmpDialog& dialog, const QString& name, QSize size)
    {
        select(dialog, folder + QLatin1Char('/') + name);
        const QString width = QString::asprintf("Width: %d pixels", size.width());
        EXPECT_TRUE(QTest::qWaitFor([&] { return text(dialog, "5002") == width; }))
            << text(dialog, "5002").toStdString();
        EXPECT_EQ(text(dialog, "5003"), QString::asprintf("Height: %d pixels", size.height()));
    }

    QString folder;
};

} // namespace

TEST(BmpDialog, PreviewPlacement)
{
    const QSize area(200, 200);
    const struct
    {
        QSize picture;
        QRect placed;
    } cases[] = {
        {{100, 50}, {50, 75, 100, 50}},  // fits: its own size, centred
        {{200, 200}, {0, 0, 200, 200}},  // just fits
        {{400, 300}, {0, 25, 200, 150}}, // wider: to the width, centred vertically
        {{300, 400}, {25, 0, 150, 200}}, // higher: to the height, centred horizontally
        {{401, 401}, {0, 0, 200, 200}},  // square counts as higher
        {{1000, 10}, {0, 99, 200, 2}},
    };
    for (const auto& k : cases)
        EXPECT_EQ(PicturePreview::Placement(k.picture, area), k.placed)
            << k.picture.width() << "x" << k.picture.height();
}

TEST(BmpDialog, FiltersAndEndings)
{
    const QStringList filters = CBmpDialog::NameFilters(PictureCommands::kInsertFilter);
    ASSERT_EQ(filters.size(), 7);
    EXPECT_EQ(filters[0], QStringLiteral("All supported formats(jpg,bmp,gif,png,wmf,tif) (*.jpg *.jpeg *.bmp "
                                         "*.gif *.png *.wmf *.tif)"));
    EXPECT_EQ(filters[1], QStringLiteral("JPEG Files (*.jpg;*.jpeg) (*.jpg *.jpeg)"));
    EXPECT_EQ(filters[6], QStringLiteral("Tiff Files (*.tif) (*.tif)"));
    EXPECT_TRUE(
        CBmpDialog::NameFilters(PictureCommands::kBackgroundFilter)[0].contains(QStringLiteral("*.wmf*")));

    for (const char* yes : {"a.bmp", "a.JPG", "a.jpeg", "a.gif", "a.wmf", "a.png", "a.TIF"})
        EXPECT_TRUE(CBmpDialog::IsPreviewable(QString::fromLatin1(yes))) << yes;
    for (const char* no : {"a.jpe", "a.tiff", "a.txt", "bmp", ""})
        EXPECT_FALSE(CBmpDialog::IsPreviewable(QString::fromLatin1(no))) << no;
}

TEST_F(BmpDialogTest, PreviewShowsTheSizeAndAReducedPicture)
{
    CBmpDialog dialog(nullptr, folder, PictureCommands::kInsertFilter);
    dialog.show();
    auto* area = dialog.findChild<PicturePreview*>(QStringLiteral("5001"));
    ASSERT_TRUE(area);
    EXPECT_TRUE(dialog.findChild<QCheckBox*>(QStringLiteral("5006"))->isChecked());

    Pick(dialog, QStringLiteral("big.png"), QSize(640, 480));
    // Decoded only as large as it is shown.
    EXPECT_EQ(area->Picture().size(), QSize(200, 150));
    EXPECT_EQ(text(dialog, "5005"), QString());

    Pick(dialog, QStringLiteral("small.bmp"), QSize(20, 10));
    EXPECT_EQ(area->Picture().size(), QSize(20, 10));
    EXPECT_EQ(area->Picture().pixel(5, 5), 0xFFFF0000u);

    Pick(dialog, QStringLiteral("clip.wmf"), QSize(1200, 900));
    EXPECT_EQ(area->Picture().size(), QSize(200, 150));
}

TEST_F(BmpDialogTest, OnlyTheLastSelectionIsShown)
{
    // The two reads held back must not take every thread of the pool (two
    // on a two-core machine): the last selection's read needs one of its own.
    struct MoreThreads
    {
        QThreadPool* pool = QThreadPool::globalInstance();
        int before = pool->maxThreadCount();
        MoreThreads() { pool->setMaxThreadCount(before + 2); }
        ~MoreThreads() { pool->setMaxThreadCount(before); }
    } moreThreads;
    HeldReads held;
    CBmpDialog dialog(nullptr, folder, PictureCommands::kInsertFilter);
    dialog.SetPreviewReader(held.ReaderPassing(QStringLiteral("small.bmp")));
    dialog.show();
    // Each of the first two is being read when the selection moves on.
    select(dialog, folder + QStringLiteral("/big.png"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.Held() == 1; }));
    select(dialog, folder + QStringLiteral("/clip.wmf"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.Held() == 2; }));
    Pick(dialog, QStringLiteral("small.bmp"), QSize(20, 10));
    EXPECT_TRUE(dialog.IsReading());

    // They arrive now, after the last one, cancelled (a long one stops at
    // once), and are dropped.
    QSignalSpy changed(&dialog, &CBmpDialog::previewChanged);
    held.Release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.IsReading(); }));
    EXPECT_EQ(held.Cancelled(), 2);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(text(dialog, "5002"), QStringLiteral("Width: 20 pixels"));
    EXPECT_EQ(dialog.PreviewArea()->Picture().size(), QSize(20, 10));
}

TEST_F(BmpDialogTest, ShowPreviewIsOneSettingForTheRun)
{
    {
        CBmpDialog dialog(nullptr, folder, PictureCommands::kInsertFilter);
        dialog.show();
        Pick(dialog, QStringLiteral("big.png"), QSize(640, 480));
        auto* show = dialog.findChild<QCheckBox*>(QStringLiteral("5006"));
        show->click();
        EXPECT_FALSE(CBmpDialog::ShowPreview());
        EXPECT_FALSE(dialog.PreviewArea()->HasPicture());
        EXPECT_EQ(text(dialog, "5002"), QString());
        EXPECT_EQ(text(dialog, "5003"), QString());
        // Ticked again, the selection is shown again.
        show->click();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return text(dialog, "5002") == QStringLiteral("Width: 640 pixels"); }));
        show->click();
    }
    CBmpDialog next(nullptr, folder, PictureCommands::kBackgroundFilter);
    next.show();
    EXPECT_FALSE(next.findChild<QCheckBox*>(QStringLiteral("5006"))->isChecked());
    QSignalSpy selected(&next, &QFileDialog::currentChanged);
    select(next, folder + QStringLiteral("/small.bmp"));
    ASSERT_FALSE(selected.isEmpty());
    EXPECT_EQ(QFileInfo(selected.last().at(0).toString()), QFileInfo(folder + QStringLiteral("/small.bmp")));
    // The dialog saw the selection and read nothing: no preview can come later.
    EXPECT_FALSE(next.IsReading());
    EXPECT_FALSE(next.PreviewArea()->HasPicture());
    EXPECT_EQ(text(next, "5002"), QString());
}

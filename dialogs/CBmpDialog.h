#pragma once

#include "picture/PictureImport.h"

#include <QFileDialog>
#include <QSize>
#include <atomic>
#include <functional>
#include <memory>

class CancelFlag;
class PicturePreview;
class QCheckBox;
class QLabel;

// The picture file dialog: Qt's own file dialog with a preview beside the
// list (area 5001, the picture's width 5002 and height 5003, a line for
// what the preview is doing 5005, and "Show Preview" 5006). The preview is
// read off the user-interface thread at the size it is shown, so walking
// through a folder of large photos stays quick; a read the selection has
// moved on from (or the dialog has closed on) is cancelled, and whatever it
// brings is dropped.
class CBmpDialog : public QFileDialog
{
    Q_OBJECT

public:
    static constexpr int kWidth = 820;
    static constexpr int kHeight = 480;

    // `filter` is written as the program's filter lists are:
    // "Name|*.a; *.b|Name|*.c||". `places` are folders the side bar offers
    // beside the usual ones (the program's clip-art beside the user's
    // photos).
    CBmpDialog(QWidget* parent, const QString& folder, const QString& filter, const QStringList& places = {});
    ~CBmpDialog() override;

    // Runs the dialog; the chosen file, or empty on Cancel.
    static QString Choose(QWidget* parent, const QString& folder, const QString& filter,
                          const QStringList& places = {});

    // Whether previews are shown: one setting for all these dialogs while
    // the program runs, on at first.
    static bool ShowPreview();
    static void SetShowPreview(bool show);

    // "Name|*.a; *.b|..." as Qt's name filters, "Name (*.a *.b)".
    static QStringList NameFilters(const QString& filter);
    // True for a name whose ending the preview reads.
    static bool IsPreviewable(const QString& path);

    PicturePreview* PreviewArea() const { return m_area; }

    // What reads a preview, on a thread of the pool: PictureImport's reader
    // unless changed; `cancel` is set once the read is no longer wanted.
    // Tests hold reads back to see what a late one does.
    using PreviewReader =
        std::function<PictureImport::Preview(const QString& path, QSize area, const CancelFlag& cancel)>;
    void SetPreviewReader(PreviewReader reader);
    // True while a preview read is on its way. Once it is false nothing more
    // arrives for the selections made so far, so a test waits for that, not
    // for a while.
    bool IsReading() const { return m_reading > 0; }

    void accept() override;

Q_SIGNALS:
    // A preview was shown or dropped (tests wait for it).
    void previewChanged();

private:
    void SelectionChanged(const QString& path);
    void ShowPreviewClicked(bool checked);
    void DropPreview();
    void SetTexts(QSize size);

    PicturePreview* m_area = nullptr;
    QLabel* m_width = nullptr;
    QLabel* m_height = nullptr;
    QLabel* m_status = nullptr;
    QCheckBox* m_show = nullptr;
    QString m_current;
    int m_generation = 0;
    // Reads started and not yet back on this thread.
    int m_reading = 0;
    PreviewReader m_reader;
    // The newest request, shared with the reading threads.
    std::shared_ptr<std::atomic<int>> m_latest;
};

#include "dialogs/CVerseDlg.h"

#include "document/CardContent.h"
#include "platform/FileError.h"
#include "platform/Prompt.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

namespace {

// The lists show their entries sorted, without regard to letter case.
QStringList sorted(QStringList texts)
{
    std::stable_sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return texts;
}

QLabel* messageBox(const char* id, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(id));
    label->setWordWrap(true);
    label->setFrameShape(QFrame::StyledPanel);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMinimumSize(220, 60);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

CVerseDlg::CVerseDlg(QWidget* parent) : CVerseDlg(CardContent::VerseFile(), parent) {}

CVerseDlg::CVerseDlg(const QString& verseFile, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("300"));
    setWindowTitle(QStringLiteral("Verse"));

    m_occasions = new QComboBox(this);
    m_occasions->setObjectName(QStringLiteral("1118"));
    m_messages = new QListWidget(this);
    m_messages->setObjectName(QStringLiteral("1119"));
    m_messages->setMinimumSize(360, 200);
    m_frontText = messageBox("1120", this);
    m_insideText = messageBox("1121", this);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Occasion:"), this), 0, 0);
    layout->addWidget(m_occasions, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Choose a Message:"), this), 1, 0, 1, 2);
    layout->addWidget(m_messages, 2, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Front Message:"), this), 0, 2);
    layout->addWidget(m_frontText, 1, 2, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Inside-2 Message:"), this), 3, 0, 1, 2);
    layout->addWidget(m_insideText, 4, 0, 1, 3);
    layout->addWidget(buttons, 5, 0, 1, 3);

    connect(m_occasions, &QComboBox::currentIndexChanged, this, &CVerseDlg::occasionChanged);
    connect(m_messages, &QListWidget::currentRowChanged, this, &CVerseDlg::messageChanged);
    connect(m_messages, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    if (!m_verses.Load(verseFile))
        Prompt::message(FileError::Text(verseFile), Prompt::Icon::Error);
    {
        const QSignalBlocker quiet(m_occasions);
        m_occasions->addItems(sorted(m_verses.SectionNames()));
        m_occasions->setCurrentIndex(m_occasions->count() > 0 ? 0 : -1);
    }
    occasionChanged();
}

void CVerseDlg::occasionChanged()
{
    {
        const QSignalBlocker quiet(m_messages);
        m_messages->clear();
        if (m_occasions->currentIndex() >= 0)
            m_messages->addItems(sorted(m_verses.SectionLines(m_occasions->currentText())));
        m_messages->setCurrentRow(m_messages->count() > 0 ? 0 : -1);
    }
    messageChanged();
}

void CVerseDlg::messageChanged()
{
    const QListWidgetItem* item = m_messages->currentItem();
    const CardContent::Verse verse = item ? CardContent::SplitVerse(item->text()) : CardContent::Verse();
    m_front = verse.front;
    m_inside = verse.inside;
    m_frontText->setText(m_front);
    m_insideText->setText(m_inside);
}

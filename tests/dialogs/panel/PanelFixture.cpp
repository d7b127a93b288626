/*
 * Stands up a window with a design view beside the properties sheet and lets tests work both
 * through simulated mouse and keyboard input. SetUp ties them in a ring: the host hands the sheet
 * to the view as its panel, and the sheet is bound to the view. A test usually starts with a click
 * in the view, which selects an element and so decides the sheet's pages, and then works on the
 * fields of those pages.
 */
#include "PanelFixture.h"

#include "TestSupport.h"
#include "platform/CommandIds.h"
#include "platform/MeasureUnit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>

void PanelTest::SetUp()
{
    TestSupport::FreshSettings();
    // Whole card units read most plainly in these tests; the units
    // themselves are tested on their own.
    Measure::SetCurrentUnit(MeasureUnit::HundredthInch);
    window = std::make_unique<QWidget>();
    auto* layout = new QHBoxLayout(window.get());
    view = new CQuindleView(doc, window.get());
    view->SetHost(&host);
    sheet = new CModelessPropSheet(window.get());
    sheet->BindView(view);
    // The sheet shows the view's selection once the event loop runs.
    QCoreApplication::processEvents();
    // Until this line the host hands out a null panel, so it must be set before a test selects
    // anything.
    host.sheet = sheet;
    layout->addWidget(view, 1);
    layout->addWidget(sheet);
    sheet->setFixedWidth(280);
    window->resize(1100, 900);
    window->show();
    QApplication::setActiveWindow(window.get());
    view->setFocus();
    // One card unit to a pixel and a half reaches every card point.
    view->OnCommand(Cmd::Zoom150);
}

void PanelTest::TearDown()
{
    // The view and the sheet are children of the window and go with it, while the document and the
    // host they refer to still exist.
    window.reset();
}

void PanelTest::AddElement(const ElementPtr& e)
{
    e->m_section = doc.m_currentSection;
    doc.AddElement(e);
}

void PanelTest::ClickOn(const ElementPtr& e)
{
    ClickAt(e->GetRect().Center());
    ASSERT_EQ(doc.SelectedCount(), 1);
    ASSERT_EQ(doc.Selection().first(), e);
}

void PanelTest::ClickAt(QPoint card)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->CardToScreen(card));
}

QStringList PanelTest::TabTitles() const
{
    QStringList titles;
    for (int i = 0; i < sheet->count(); ++i)
        titles << sheet->tabText(i);
    return titles;
}

void PanelTest::ShowTab(QWidget* page)
{
    for (int i = 0; i < sheet->count(); ++i) {
        // Each page sits inside a scroll area, so the tab's own widget is never the page itself.
        auto* area = qobject_cast<QScrollArea*>(sheet->widget(i));
        if (area && area->widget() == page) {
            sheet->setCurrentIndex(i);
            return;
        }
    }
    ADD_FAILURE() << "page not on a tab";
}

void PanelTest::Retype(QLineEdit* edit, const QString& text)
{
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    // Typing an empty string would send no key and leave the old text; Backspace deletes the
    // selection.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

void PanelTest::Paste(QLineEdit* edit, const QString& text)
{
    QApplication::clipboard()->setText(text);
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

void PanelTest::Leave()
{
    view->setFocus(Qt::MouseFocusReason);
}

void PanelTest::Click(QAbstractButton* button)
{
    ASSERT_NE(button, nullptr);
    // Near the left edge: a check box reacts to its box and its words only.
    QTest::mouseClick(button, Qt::LeftButton, {},
                      QPoint(std::min(10, button->width() / 2), button->height() / 2));
}

void PanelTest::WhenDialogOpens(std::function<void(QWidget*)> inside)
{
    // The timer fires inside the dialog's own event loop, so this must be called before the step
    // that opens the dialog.
    QTimer::singleShot(0, [inside] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        inside(dialog);
    });
}

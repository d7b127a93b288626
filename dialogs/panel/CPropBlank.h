#pragma once

#include <QWidget>

class CLabel;

// The properties panel's page while nothing is selected: a few tips.
class CPropBlank : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 291;
    static constexpr int kHeading = 1191;
    static constexpr int kTips = 1192;

    // The tab's title.
    static QString Title();
    static QString TipsText();

    explicit CPropBlank(QWidget* parent = nullptr);

    CLabel* Heading() const { return m_heading; }
    CLabel* Tips() const { return m_tips; }

private:
    CLabel* m_heading = nullptr;
    CLabel* m_tips = nullptr;
};

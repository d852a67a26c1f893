#pragma once
// "Calculator Help": a list of topics, the chosen topic's text, and read-aloud of it when the
// calculator's read-aloud is on, with the word being spoken highlighted in the first topic.
#include <QDialog>

#include "calculator/CalcVariables.h"

class QLabel;
class QListWidget;
class QPushButton;
class QStackedLayout;
class QTextEdit;

namespace orv::platform {
class Speech;
}

namespace orv {

class CalcHelpFrm : public QDialog {
    Q_OBJECT
public:
    // speech: the voice to read with; nullptr takes the program's.
    explicit CalcHelpFrm(CalcVariables& vars, QWidget* parent = nullptr, platform::Speech* speech = nullptr);
    ~CalcHelpFrm() override;

    static void Open(CalcVariables& vars, QWidget* parent = nullptr, platform::Speech* speech = nullptr);

    void Form_Load();
    void MenuBox_Click();
    // A word of an utterance starts (position 0-based in the text given to the voice).
    void Voice_Word(quint64 utterance, int position, int length);
    void ExitButton_Click();

    QLabel* Lab1 = nullptr;
    QListWidget* MenuBox = nullptr;
    QTextEdit* HBox = nullptr;
    QLabel* DemImage = nullptr;
    QPushButton* ExitButton = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void StopSpeech();

    CalcVariables& vars_;
    platform::Speech* speech_;
    QStackedLayout* topicArea_ = nullptr;  // the topic's text, or the author's picture in its place
    QMetaObject::Connection wordConnection_;
    // The utterance whose words are highlighted (the first topic's), 0 for none.
    quint64 highlightUtterance_ = 0;
    bool spoke_ = false;  // something of this window's may still be spoken
    std::string highlightTitle_, highlightText_;
};

}  // namespace orv

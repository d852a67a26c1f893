/*
 * Runs the help window: a list of topic titles beside a stack that shows either the chosen topic's
 * text or, for the last row, a picture painted in code. Choosing a row fills the text and, when
 * vars_.ReadOutLoud is on, speaks the title and text through speech_. For the first topic the
 * utterance id, title and text are kept, so Voice_Word can select each spoken word in the shown
 * text as the speech engine reports it. StopSpeech cuts the word-event connection and cancels
 * speech this window started. Exit, close and the destructor all run it, so no event is handled
 * after the window is gone.
 */
#include "calculator/ui/CalcHelpFrm.h"

#include "calculator/CalcHelpModule.h"
#include "platform/ModalWindows.h"
#include "platform/Speech.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orv {

namespace {

// The picture of "About the Author": a drafting board with a square and a weld seam, drawn here.
QPixmap AuthorPicture(const QSize& size) {
    QPixmap pm(size);
    pm.fill(QColor(236, 242, 250));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The board is scaled to the picture: it takes 76% of the width and 60% of the height,
    // starting at 12% and 15%. The legs run from its bottom edge to 8 pixels above the picture's
    // foot.
    const QRectF board(size.width() * 0.12, size.height() * 0.15, size.width() * 0.76, size.height() * 0.6);
    p.setPen(QPen(QColor(90, 70, 40), 3));
    p.setBrush(QColor(250, 248, 235));
    p.drawRect(board);
    p.setPen(QPen(QColor(30, 60, 140), 2));
    for (int i = 1; i < 6; ++i) {
        const double y = board.top() + board.height() * i / 6.0;
        p.drawLine(QPointF(board.left() + 10, y), QPointF(board.right() - 10, y));
    }
    p.setPen(QPen(QColor(200, 60, 40), 4));
    p.drawLine(QPointF(board.left() + board.width() * 0.3, board.bottom() - 20),
               QPointF(board.left() + board.width() * 0.7, board.bottom() - 20));
    p.setPen(QPen(QColor(90, 70, 40), 3));
    p.drawLine(QPointF(board.center().x() - 40, board.bottom()), QPointF(board.center().x() - 60, size.height() - 8.0));
    p.drawLine(QPointF(board.center().x() + 40, board.bottom()), QPointF(board.center().x() + 60, size.height() - 8.0));
    return pm;
}

}  // namespace

CalcHelpFrm::CalcHelpFrm(CalcVariables& vars, QWidget* parent, platform::Speech* speech)
    : QDialog(parent), vars_(vars), speech_(speech ? speech : &platform::Voice()) {
    setObjectName("CalcHelpFrm");
    setWindowTitle("Calculator Help");
    Lab1 = new QLabel("Select a menu option to see a brief description.", this);
    MenuBox = new QListWidget(this);
    MenuBox->setObjectName("MenuBox");
    MenuBox->setFixedWidth(200);
    HBox = new QTextEdit(this);
    HBox->setObjectName("HBox");
    HBox->setReadOnly(true);
    HBox->setMinimumSize(380, 300);
    DemImage = new QLabel(this);
    DemImage->setObjectName("DemImage");
    // The picture takes the text's place in the layout, beside the list and never over it.
    DemImage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    DemImage->setMinimumSize(HBox->minimumSize());
    ExitButton = new QPushButton("&Exit", this);
    ExitButton->setObjectName("ExitButton");
    ExitButton->setAutoDefault(false);

    auto* body = new QHBoxLayout;
    body->addWidget(MenuBox);
    topicArea_ = new QStackedLayout;
    topicArea_->addWidget(HBox);
    topicArea_->addWidget(DemImage);
    body->addLayout(topicArea_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(ExitButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Lab1);
    layout->addLayout(body, 1);
    layout->addLayout(bottom);

    // A topic is shown when the user chooses it (click or arrow keys), not when the list merely
    // receives the focus and with it a current row.
    connect(MenuBox, &QListWidget::itemSelectionChanged, this, [this] { MenuBox_Click(); });
    connect(ExitButton, &QPushButton::clicked, this, [this] { ExitButton_Click(); });
    // The connection is kept so StopSpeech can cut it.
    wordConnection_ = connect(speech_, &platform::Speech::WordBoundary, this,
                              [this](quint64 u, int position, int length) { Voice_Word(u, position, length); });
    Form_Load();
}

// The window lives on the stack in Open, so this runs when Open returns.
CalcHelpFrm::~CalcHelpFrm() { StopSpeech(); }

void CalcHelpFrm::Open(CalcVariables& vars, QWidget* parent, platform::Speech* speech) {
    CalcHelpFrm window(vars, parent, speech);
    platform::ExecModal(window);
}

void CalcHelpFrm::Form_Load() {
    MenuBox->clear();
    // Topics 1 to 21 get a row only when their trimmed title is not empty.
    for (int topic = 1; topic <= 21; ++topic) {
        std::string title, text;
        GetHelpTopic(topic, title, text);
        const QString t = QString::fromStdString(title).trimmed();
        if (!t.isEmpty()) MenuBox->addItem(t);
    }
    // Always the last row, and MenuBox_Click shows the picture for whichever row is last.
    MenuBox->addItem("About the Author");
}

void CalcHelpFrm::MenuBox_Click() {
    const QList<QListWidgetItem*> chosen = MenuBox->selectedItems();
    // A cleared selection leaves the shown topic as it was.
    if (chosen.isEmpty()) return;
    const int index = MenuBox->row(chosen.front());
    std::string title, text;
    // The topic number is the row index plus one.
    GetHelpTopic(index + 1, title, text);
    // The list's title is what is spoken, as shown.
    const std::string shownTitle = MenuBox->item(index)->text().toStdString();
    HBox->setPlainText(QString::fromStdString(ShownForm(text).text));
    HBox->moveCursor(QTextCursor::Start);

    if (vars_.ReadOutLoud) {
        // Setting spoke_ marks that this window has speech to cancel.
        const quint64 utterance = speech_->Speak(QString::fromStdString(UtteranceFor(shownTitle, text)));
        spoke_ = true;
        // Only the first topic's words are followed on screen, and only those of its own utterance.
        if (index == 0) {
            highlightUtterance_ = utterance;
            highlightTitle_ = shownTitle;
            highlightText_ = text;
        }
    }
    // For the last row the stack switches to the picture, drawn at the label's current size; any
    // other row switches back to the text.
    const bool last = index + 1 == MenuBox->count();
    topicArea_->setCurrentWidget(last ? static_cast<QWidget*>(DemImage) : HBox);
    if (last) DemImage->setPixmap(AuthorPicture(DemImage->size()));
}

void CalcHelpFrm::Voice_Word(quint64 utterance, int position, int length) {
    // 0 means no utterance is followed, since StopSpeech resets it. Events from any other
    // utterance, or arriving after the first topic is no longer selected, are dropped.
    if (utterance == 0 || utterance != highlightUtterance_ || !MenuBox->item(0)->isSelected()) return;
    if (position < 0 || length <= 0) return;
    // Maps the word's place in the spoken utterance to a range of the shown text. An empty result
    // leaves the selection as it is.
    const auto range = ShownRangeOfSpokenWord(highlightTitle_, highlightText_, static_cast<std::size_t>(position),
                                              static_cast<std::size_t>(length));
    if (!range) return;
    QTextCursor cursor = HBox->textCursor();
    // The anchor goes at the start and the position at the end, so the word is selected, and the
    // text box takes the focus along with it.
    cursor.setPosition(static_cast<int>(range->start));
    cursor.setPosition(static_cast<int>(range->start + range->length), QTextCursor::KeepAnchor);
    HBox->setFocus();
    HBox->setTextCursor(cursor);
}

void CalcHelpFrm::StopSpeech() {
    // Nothing this window asked for goes on being spoken, and no word event reaches it any more.
    if (wordConnection_) disconnect(wordConnection_);
    // Cancel is called only when this window spoke.
    if (spoke_) speech_->Cancel();
    spoke_ = false;
    // Zero makes Voice_Word ignore any word event that still arrives.
    highlightUtterance_ = 0;
}

void CalcHelpFrm::ExitButton_Click() {
    StopSpeech();
    accept();
}

void CalcHelpFrm::closeEvent(QCloseEvent* e) {
    StopSpeech();
    QDialog::closeEvent(e);
}

void CalcHelpFrm::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // The picture follows the label's size only while it is on show. Otherwise it is redrawn the
    // next time the last row is chosen.
    if (DemImage->isVisible()) DemImage->setPixmap(AuthorPicture(DemImage->size()));
}

}  // namespace orv

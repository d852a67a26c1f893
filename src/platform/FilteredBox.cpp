#include "platform/FilteredBox.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>

namespace orv::platform {

namespace {

class BoxGuard final : public QObject {
public:
    BoxGuard(QLineEdit* box, KeyFilter filter) : QObject(box), box_(box), filter_(std::move(filter)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != box_) return false;
        switch (e->type()) {
            case QEvent::KeyPress: {
                auto* key = static_cast<QKeyEvent*>(e);
                if (key->matches(QKeySequence::Paste)) {
                    if (!box_->isReadOnly()) Paste(QClipboard::Clipboard);
                    return true;
                }
                // One key, one character: the box's own handling judges that one; a longer text is refused.
                return key->text().size() > 1;
            }
            case QEvent::InputMethodQuery: {
                // Closed to input methods: the platform asks this before it lets one compose for the box, and
                // the toolkit's box says yes whatever its attributes say. Every other question, as the box answers.
                auto* query = static_cast<QInputMethodQueryEvent*>(e);
                const auto queries = query->queries().toInt();
                for (int bit = 0; bit < 32; ++bit) {
                    const auto q = static_cast<Qt::InputMethodQuery>(queries & (1u << bit));
                    if (!q) continue;
                    query->setValue(q, q == Qt::ImEnabled ? QVariant(false) : box_->inputMethodQuery(q));
                }
                query->accept();
                return true;
            }
            case QEvent::InputMethod: {
                // A commit that arrives all the same is a paste; a pre-edit text is never shown.
                auto* input = static_cast<QInputMethodEvent*>(e);
                if (!input->commitString().isEmpty() && !box_->isReadOnly())
                    PasteFiltered(box_, filter_, input->commitString());
                input->accept();
                return true;
            }
            case QEvent::ContextMenu: {
                auto* event = static_cast<QContextMenuEvent*>(e);
                QPointer<QMenu> menu = box_->createStandardContextMenu();
                for (QAction* action : menu->actions()) {
                    // The toolkit's own Paste entry, by its name where it has one, else by its (translated) text.
                    const bool paste = action->objectName() == QLatin1String("edit-paste") ||
                                       action->text().startsWith(QLineEdit::tr("&Paste"));
                    if (!paste) continue;
                    // The menu's Paste pastes through the filter too.
                    action->disconnect();
                    connect(action, &QAction::triggered, this, [this] { Paste(QClipboard::Clipboard); });
                }
                menu->exec(event->globalPos());
                delete menu;
                return true;
            }
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease: {
                auto* mouse = static_cast<QMouseEvent*>(e);
                if (mouse->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
                    return false;
                // The selection paste of a middle click, at the clicked place.
                if (e->type() == QEvent::MouseButtonRelease && !box_->isReadOnly()) {
                    box_->deselect();
                    box_->setCursorPosition(box_->cursorPositionAt(mouse->position().toPoint()));
                    Paste(QClipboard::Selection);
                }
                return true;
            }
            default: return false;
        }
    }

private:
    void Paste(QClipboard::Mode mode) { PasteFiltered(box_, filter_, QGuiApplication::clipboard()->text(mode)); }

    QLineEdit* box_;
    KeyFilter filter_;
};

}  // namespace

void GuardFilteredBox(QLineEdit* box, KeyFilter filter) {
    box->setAcceptDrops(false);
    box->installEventFilter(new BoxGuard(box, std::move(filter)));
}

bool PasteFiltered(QLineEdit* box, const KeyFilter& filter, const QString& text) {
    QString pasted = text;
    // A value copied as a line of text (from a table, say) ends with its line break.
    while (pasted.endsWith(QLatin1Char('\n')) || pasted.endsWith(QLatin1Char('\r'))) pasted.chop(1);
    if (pasted.isEmpty()) return false;
    const bool selected = box->hasSelectedText();
    const int selStart = selected ? box->selectionStart() : box->cursorPosition();
    const int selLength = selected ? static_cast<int>(box->selectedText().size()) : 0;
    // The box holds no more than its longest text, so what it could not hold is neither typed nor judged.
    const qsizetype room = std::max<qsizetype>(0, box->maxLength() - (box->text().size() - selLength));
    const auto inserted = TypeThroughFilter(filter, box->text().toStdString(), selStart, selLength,
                                            pasted.toStdString(), static_cast<std::size_t>(room));
    if (!inserted) return false;
    box->insert(QString::fromStdString(*inserted));
    return true;
}

}  // namespace orv::platform

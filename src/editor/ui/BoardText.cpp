#include "editor/ui/BoardText.h"

#include "platform/Surface.h"

namespace orv::editor {

void PrintAt(platform::Surface& board, double x, double y, const QString& text) {
    board.CurrentX = x;
    board.CurrentY = y;
    board.Print(text);
}

void PrintCentred(platform::Surface& board, double x, double y, const QString& text) {
    PrintAt(board, x - board.TextWidth(text) / 2, y, text);
}

}  // namespace orv::editor

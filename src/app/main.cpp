// Orvendal starts in the editor's main window; closing it ends the program.
#include "editor/ui/MainFrm.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvendal");
    QApplication::setOrganizationName("Orvendal");
    // The document to open is the first argument as given; a pair of surrounding double quotes
    // (as some launchers pass a path) is taken off.
    QString path;
    const QStringList args = QApplication::arguments();
    if (args.size() > 1) {
        path = args.at(1);
        if (path.size() >= 2 && path.startsWith('"') && path.endsWith('"')) path = path.mid(1, path.size() - 2);
    }
    orv::editor::MainFrm window(orv::PublicLayout(), path);
    window.show();
    // Opens a tool's window at once, for looking at it (scripts/screenshot-calculator.sh).
    if (qgetenv("ORVENDAL_OPEN") == "calculator")
        QTimer::singleShot(0, &window, [&window] { window.mnuSciCal->trigger(); });
    return app.exec();
}

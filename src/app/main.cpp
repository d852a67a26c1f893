// Orvendal starts in the editor's main window; closing it ends the program.
#include "editor/ui/MainFrm.h"
#include "platform/Launcher.h"

#include <QAction>
#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <cstdlib>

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
    // A copy started while another runs finds it here; the calculator then hands over to it.
    orv::platform::InstanceChannel channel(orv::platform::ChannelName(QApplication::applicationName()));
    orv::platform::SetProgramChannel(&channel);
    orv::editor::MainFrm window(orv::PublicLayout(), path);
    window.show();
    // For looking at a window under a virtual display: ORVENDAL_OPEN_MENU names a menu item (by its
    // object name, e.g. mnuWeldCoefficient) chosen once the main window is up.
    if (const char* menu = std::getenv("ORVENDAL_OPEN_MENU")) {
        const QString name = QString::fromLocal8Bit(menu);
        QTimer::singleShot(300, &window, [&window, name] {
            if (auto* action = window.findChild<QAction*>(name)) action->trigger();
        });
    }
    return app.exec();
}

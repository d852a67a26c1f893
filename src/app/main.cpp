// Orvendal starts in its main window once the editor exists; for now it only opens an empty window.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvendal");
    QApplication::setOrganizationName("Orvendal");
    QMainWindow w;
    w.setWindowTitle("Orvendal v1.1  [INSTANTANEOUS CENTER OF ROTATION METHOD]");
    w.show();
    return app.exec();
}

// The baseline of the start-up benchmark: the least a Qt Widgets program does to put a window of
// Fretloom's size and title on screen.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quarvel Fretloom"));
    window.setFixedSize(1024, 768);
    window.show();
    return application.exec();
}

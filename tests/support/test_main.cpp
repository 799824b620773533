// Test entry: a widget application on the offscreen platform, titled like the program,
// under a non-Brazilian locale so that the fixed Brazilian formats are really tested.
#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorin"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// The yardstick for a program start: a Qt console program that only constructs
// its application object and ends. bench_instance times it beside a second
// start of KRIX, which hands its command over before it builds any application.

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return 0;
}

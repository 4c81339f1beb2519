// Test helper: attaches to the database named on the command line with the
// embedded engine, says "ready" and holds it until its standard input closes.
#include "db/connection.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char *argv[])
{
    // Sets a UTF-8 locale, without which the engine cannot read a Polish path.
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: pv_holddb DATABASE\n");
        return 2;
    }
    Connection c;
    c.setDatabaseName(app.arguments().at(1));
    try {
        c.attach();
        c.startTransaction();
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", e.text().toLocal8Bit().constData());
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    c.detach();
    return 0;
}

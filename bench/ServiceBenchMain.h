#pragma once
// The start every service-product benchmark shares: a temporary program folder with its own
// settings, the demonstration database filled by the benchmark's own `vulDemo`, the main window
// opened as the program opens it, then the benchmarks.

#include "app/Samenstelling.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "shell/Installatie.h"
#include "shell/MDIForm1.h"
#include "shell/Startup.h"
#include "shell/module1ext.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

inline int ServiceBenchMain(int argc, char** argv, bool (*vulDemo)(const QString& databaseMap)) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    Samenstelling::Service();
    QTemporaryDir map;
    for (const char* sub : {"programma", "settings", "installatie"})
        QDir(map.path()).mkpath(sub);
    platform::ProgramFolder::SetPath(map.filePath("programma"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, map.filePath("settings"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, map.filePath("installatie"));
    Installatie::ZetBestand(map.filePath("installatie/Installatie.ini"));
    platform::MessageService::SetScripted(true);
    if (!vulDemo(QDir(map.filePath("programma")).filePath("Database"))) {
        fprintf(stderr, "De demonstratiedatabase kon niet worden gevuld.\n");
        return 1;
    }
    Startup::StartMainWindow(Product::Service);
    if (!module1ext::DatabaseVerbinding || !module1ext::DatabaseVerbinding->IsOpen()) {
        fprintf(stderr, "De servicedatabase is niet geopend: %s\n",
                qPrintable(MDIForm1::Instance().PanelTekst(3)));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The program's own end closes the connection while Qt's SQL driver still stands.
    Startup::EndProgram();
    return 0;
}

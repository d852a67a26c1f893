#pragma once
// The main of a benchmark program: with the windows built in, they run offscreen (unless a platform is
// named) with settings and data folders of their own, never the user's.
#include <benchmark/benchmark.h>

#ifdef ORVENDAL_BENCH_WITH_QT
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#endif

inline int RunBenchmarks(int argc, char** argv) {
#ifdef ORVENDAL_BENCH_WITH_QT
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath("config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath("data").toLocal8Bit());
    QApplication app(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

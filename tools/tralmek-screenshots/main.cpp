// tralmek-screenshots: opens the desktop application's window offscreen at its
// default size with the user's real settings, voices and dictionaries (no
// sound device, no speech server) and saves a PNG of each tab, and of the
// whole scrolled content where a tab scrolls. It warns about any label that
// does not get the room its text needs.
//
// Usage: tralmek-screenshots OUT_DIR PREFIX [--sample-entries]
// (files OUT_DIR/PREFIX-<n>-<view>.png). With --sample-entries a main
// dictionary that does not exist yet is written with a few rows, so the
// dictionary list shows rows rather than its empty text.
#include "bridge_speech_engine.h"
#include "qt_main_executor.h"
#include "tralmek/platform/audio/fake_audio_graph.h"
#include "tralmek/shared/app_group.h"
#include "tralmek_app.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace tralmek;

// Runs the event loop for `ms`, or until `done` holds.
template <class Done>
bool settle(int ms, Done done) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (done()) return true;
        QTest::qWait(10);
    }
    return done();
}

// The labels of `page` whose text does not fit the room they got.
int reportClipped(QWidget* page, const QString& name) {
    int clipped = 0;
    for (auto* label : page->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(page) || label->text().isEmpty()) continue;
        const bool fits = label->wordWrap() ? label->height() >= label->heightForWidth(label->width())
                                            : label->width() >= label->minimumSizeHint().width();
        if (!fits) {
            std::fprintf(stderr, "%s: clipped label \"%s\" (%dx%d)\n", qPrintable(name),
                         qPrintable(label->text()), label->width(), label->height());
            ++clipped;
        }
    }
    return clipped;
}

void writeSampleEntries(shared::DictionaryStore& store) {
    using shared::DictionaryType;
    if (std::filesystem::exists(store.fileURL(DictionaryType::main))) return;
    auto row = [](const char* written, const char* spoken, const char* comment) {
        shared::DictionaryEntry entry;
        entry.grapheme = written;
        entry.phoneme = spoken;
        entry.comment = comment;
        return entry;
    };
    store.save({row("npr.", "na primjer", ""), row("km/h", "kilometara na sat", "brzina"),
                row("Tralmek", "Tralmek", "ime programa")},
               DictionaryType::main);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const bool sampleEntries = argc == 4 && std::string(argv[3]) == "--sample-entries";
    if (argc != 3 && !sampleEntries) {
        std::fprintf(stderr, "usage: tralmek-screenshots OUT_DIR PREFIX [--sample-entries]\n");
        return 2;
    }
    // The sample rows go into the shared main dictionary, which the speech
    // module reads too: only a private data folder may receive them.
    if (sampleEntries && std::getenv("XDG_DATA_HOME") == nullptr) {
        std::fprintf(stderr, "tralmek-screenshots: --sample-entries needs XDG_DATA_HOME set to a private folder\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(outDir);

    auto main = std::make_shared<app::QtMainExecutor>();
    app::TralmekApp app(
        app::AppModel::Parts{shared::sharedDefaults(), shared::sharedDictionariesDirectory(),
                             app::makeBridgeSpeechEngine,
                             std::make_unique<app::AudioPlayer>(main,
                                                                std::make_unique<platform::audio::FakeAudioGraph>(),
                                                                std::make_unique<platform::audio::FakePlayerNode>()),
                             main},
        nullptr, [] { return shared::isAppGroupAvailable(); });
    if (sampleEntries) writeSampleEntries(app.model().dictionaries);
    auto& window = app.window();
    window.show();
    if (!settle(20000, [&] { return !app.model().isLoading.get(); })) {
        std::fprintf(stderr, "the engine did not start in time\n");
        return 1;
    }
    int failures = 0;
    auto* tabs = window.tabs();
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        // Room for a tab's own first load (a dictionary read on its queue).
        settle(300, [] { return false; });
        QString view = QString::fromLatin1(tabs->widget(i)->metaObject()->className());
        view = view.mid(view.lastIndexOf(QLatin1Char(':')) + 1);
        const QString file = QStringLiteral("%1/%2-%3-%4.png").arg(outDir, prefix).arg(i + 1).arg(view);
        reportClipped(tabs->widget(i), file);
        if (!window.grab().save(file)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(file));
            ++failures;
            continue;
        }
        std::printf("%s\n", qPrintable(file));
        // What lies beyond the window's height, for a person to look at.
        for (auto* scroll : tabs->widget(i)->findChildren<QScrollArea*>()) {
            QWidget* content = scroll->widget();
            if (content == nullptr || content->height() <= scroll->viewport()->height()) continue;
            const QString whole = QString(file).replace(QStringLiteral(".png"), QStringLiteral("-whole.png"));
            if (content->grab().save(whole)) std::printf("%s\n", qPrintable(whole));
            break;
        }
    }
    return failures == 0 ? 0 : 1;
}

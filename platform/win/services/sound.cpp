/*
 * Plays wave files in order, one at a time. PlayWaveFile tells the observer first, then turns away
 * a path that is no file or a system without audio output, and otherwise adds the path to one
 * queue shared by all calls. From there the effect's own signals drive the queue: the end of a
 * sound, or an error, leads to Finish, which drops the effect and calls Next.
 */
#include "platform/win/services/sound.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <deque>
#include <memory>
#include <utility>

namespace qv::win {

namespace {

// Plays queued files one at a time, each to its end.
class SoundQueue {
public:
    void Add(const QString& path) {
        Waiting.push_back(path);
        if (!Playing)
            Next();
    }

private:
    void Next() {
        if (Waiting.empty()) {
            Playing = false;
            return;
        }
        Playing = true;
        Effect = std::make_unique<QSoundEffect>();
        QObject::connect(Effect.get(), &QSoundEffect::playingChanged, [this] {
            // The playing state changes at the start as well as at the end, and not playing while
            // the source still loads is no end.
            if (!Effect->isPlaying() && Effect->status() != QSoundEffect::Loading)
                Finish();
        });
        QObject::connect(Effect.get(), &QSoundEffect::statusChanged, [this] {
            if (Effect->status() == QSoundEffect::Error)
                Finish();
        });
        Effect->setSource(QUrl::fromLocalFile(Waiting.front()));
        Waiting.pop_front();
        Effect->play();
    }
    void Finish() {
        // Not from inside the effect's own signal: the next one starts on the next turn.
        QMetaObject::invokeMethod(
            Effect.get(),
            [this] {
                Effect.reset();
                Next();
            },
            Qt::QueuedConnection);
    }

    std::deque<QString> Waiting;
    std::unique_ptr<QSoundEffect> Effect;
    // Stays true between two sounds, until Next finds nothing waiting, so an Add in that gap only
    // queues.
    bool Playing = false;
};

WaveObserver& observer() {
    static WaveObserver installed;
    return installed;
}

} // namespace

WaveObserver SetWaveObserver(WaveObserver newObserver) {
    return std::exchange(observer(), std::move(newObserver));
}

bool PlayWaveFile(const std::string& path) {
    if (observer())
        observer()(path);
    QString file = QString::fromStdString(path);
    if (path.empty() || !QFileInfo(file).isFile())
        return false;
    if (QMediaDevices::audioOutputs().isEmpty())
        return false;
    static SoundQueue queue;
    queue.Add(file);
    return true;
}

} // namespace qv::win

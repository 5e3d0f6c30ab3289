#pragma once
// The home screen's progress bar laid over status panel 3 while a long print runs: made with the
// number of steps, moved on by the run, and hidden and given back to the home screen when it
// goes (also when the run stops early or fails). Without a home screen nothing shows.

#include <QPointer>
#include <QProgressBar>
#include <QRect>
#include <functional>

class QWidget;

class Voortgang {
  public:
    explicit Voortgang(qint64 maximum);
    ~Voortgang();
    Voortgang(const Voortgang&) = delete;
    Voortgang& operator=(const Voortgang&) = delete;

    // Shows `gedaan` steps done.
    void Zet(qint64 gedaan);
    // For a run of many small steps: a callback that hears the steps done so far and moves the
    // bar and repaints the window now and then (every 256 steps and at the end), not at every step.
    std::function<void(qint64)> Stap();
    // Whether the bar is shown (there is a home screen with its bar).
    bool Getoond() const { return balk_ != nullptr; }

  private:
    QPointer<QProgressBar> balk_;
    QPointer<QWidget> eigenaar_;
    QRect geometrie_;
    int maximum_ = 1;
};

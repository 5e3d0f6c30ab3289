#pragma once
// Keyboard and mouse input of the whole application can be blocked during a long operation
// (a schema upgrade, a copy), so that a stray key or click cannot start a second action.
// While blocked, an application-wide event filter swallows keyboard, mouse, wheel and
// shortcut events; everything else (painting, timers) goes on.
//
// Platform layer:
// - `InputBlock` (replaces blocking keyboard and mouse during long work): `InputBlock::Guard` (RAII)
//   or `Block(bool)`: an application-wide event filter swallows key, mouse, wheel and shortcut events
//   while blocked

#include <QObject>

namespace platform {

class InputBlock : public QObject {
    Q_OBJECT
  public:
    // Blocks (true) or releases (false) the input; may be called repeatedly.
    static void Block(bool blocked);
    static bool IsBlocked();
    static void Reset() { Block(false); }

    // Blocks for its lifetime and restores the previous state when it ends, also on an early
    // return, so a failing operation never leaves the program deaf.
    class Guard {
      public:
        Guard() : previous_(IsBlocked()) { Block(true); }
        ~Guard() { Block(previous_); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

      private:
        bool previous_;
    };

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace platform

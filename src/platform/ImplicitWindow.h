#pragma once

#include <QCloseEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

// Every window of the program exists at most once. Referring to it through
// instance() creates it when absent, runs its Event_Open and shows it when its
// design says so; closing it runs Event_CancelClose and then destroys it, and
// the next reference makes a fresh one.
//
// A window class W derives from ImplicitWindow<W, QtBase> and provides
//   void Event_Open();
//   bool Event_CancelClose();          // true keeps the window open
//   static constexpr bool visibleAtCreation;

// The open windows in the order they were made; quitting closes them newest first.
QList<QPointer<QWidget>> openImplicitWindows();
void registerImplicitWindow(QWidget *window);

template <class W, class QtBase = QWidget>
class ImplicitWindow : public QtBase {
public:
    static W *instance()
    {
        if (!current_) {
            create();
            open();
        }
        return current_;
    }

    // Makes the window without opening it yet: the default window exists before
    // the settings that its open handler reads have been loaded.
    static W *create()
    {
        if (!current_) {
            W *window = new W;
            window->setAttribute(Qt::WA_DeleteOnClose);
            current_ = window;
            registerImplicitWindow(window);
        }
        return current_;
    }

    // Runs the open handler of a window made by create().
    static void open()
    {
        current_->Event_Open();
        if constexpr (W::visibleAtCreation)
            current_->show();
    }

    static bool exists() { return !current_.isNull(); }

    // Shows the window in front of the others, restoring it when minimised.
    void bringToFront()
    {
        if (this->isMinimized())
            this->showNormal();
        else
            this->show();
        this->raise();
        this->activateWindow();
    }

protected:
    using QtBase::QtBase;

    void closeEvent(QCloseEvent *event) override
    {
        if (static_cast<W *>(this)->Event_CancelClose()) {
            event->ignore();
            return;
        }
        // Forget the window now rather than when Qt deletes it, so that a
        // reference made before that creates a fresh one.
        if (current_ == this)
            current_ = nullptr;
        event->accept();
    }

private:
    static inline QPointer<W> current_;
};

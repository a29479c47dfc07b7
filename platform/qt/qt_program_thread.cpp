// The program thread and its hand-offs to the GUI thread: the program's calls
// carried over, its pauses, the menu actions that run while it sleeps, and how
// either ends.
#include <chrono>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "platform/qt/frame_window.h"
#include "platform/qt/latin1.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_platform_impl.h"
#include "platform/qt/template_dialog.h"
#include "runtime/program_exit.h"

namespace curvola {

namespace {

// How often the GUI thread looks again while it waits for the program thread to finish.
constexpr int finish_wait_ms = 20;
// How long the GUI thread, having run a call of the program thread, waits for
// the next one before it goes back to its window, and the longest it serves
// calls in a row.
constexpr int serve_linger_ms = 10;
constexpr int serve_bound_ms = 50;

// The message of a run-time file error: what failed, the file, and the
// system's reason when there is one.
std::string runtime_error_text(const RuntimeFileError& e) {
    std::string text = std::string("Run-time error: ") + file_error_kind_text(e.kind()) + "\nFile: " + e.file();
    if (!e.detail().empty()) text += "\n" + e.detail();
    return text;
}

// How the program ends for the exception being handled: an exit with its status,
// or a run-time error with its message. Any other exception goes on.
struct Ending {
    int status = 0;
    std::string message;  // empty: nothing to show
};
Ending ending_of_current_exception() {
    try {
        throw;
    } catch (const ProgramExit& e) {
        return {e.status, {}};
    } catch (const RuntimeFileError& e) {
        return {runtime_error_exit_status, runtime_error_text(e)};
    } catch (const std::exception& e) {
        return {1, std::string("Run-time error: ") + e.what()};
    }
}

// Keeps user input away from the program during a pause. Unlike an event loop
// that holds input back, it lets the window system's close request through,
// so closing the frame is never lost behind a pause.
class PauseInputFilter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::NonClientAreaMouseButtonPress:
            case QEvent::NonClientAreaMouseButtonRelease:
            case QEvent::NonClientAreaMouseButtonDblClick:
            case QEvent::NonClientAreaMouseMove:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TouchCancel:
            case QEvent::TabletPress:
            case QEvent::TabletMove:
            case QEvent::TabletRelease:
                return true;
            default:
                return QObject::eventFilter(watched, event);
        }
    }
};

}  // namespace

QtPlatform::~QtPlatform() {
    {
        std::lock_guard lock(mutex_);
        if (program_thread_running()) phase_ = ProgramPhase::stopping;
    }
    changed_.notify_all();
    // A program thread still running here waits only for the GUI thread.
    while (program_thread_.joinable() && QCoreApplication::instance()) {
        {
            std::lock_guard lock(mutex_);
            if (!program_thread_running()) break;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, finish_wait_ms);
    }
    if (program_thread_.joinable()) program_thread_.join();
    dialog_.reset();
}

// --- hand-offs -------------------------------------------------------------------

void QtPlatform::post_to_gui(std::function<void()> work) {
    QMetaObject::invokeMethod(&gui_queue_, std::move(work), Qt::QueuedConnection);
}

void QtPlatform::carry_to_gui(const std::function<void()>& call) {
    CarriedCall carried{&call, CarriedCall::State::waiting, nullptr};
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return phase_ == ProgramPhase::stopping || (attached_ && !paused_); });
        if (phase_ == ProgramPhase::stopping) throw ProgramStopped{};
        carried_ = &carried;
        // One hand-off serves a whole run of calls: the GUI thread may already be waiting for this one.
        if (!serving_ && !serve_posted_) {
            serve_posted_ = true;
            post_to_gui([this] { serve_program_calls(); });
        }
        changed_.notify_all();
        changed_.wait(lock, [&] {
            return carried.state == CarriedCall::State::done ||
                   (carried.state == CarriedCall::State::waiting && phase_ == ProgramPhase::stopping);
        });
        carried_ = nullptr;
        // The program ended before the GUI thread took the call.
        if (carried.state != CarriedCall::State::done) throw ProgramStopped{};
    }
    if (carried.error) std::rethrow_exception(carried.error);
}

void QtPlatform::serve_program_calls() {
    using clock = std::chrono::steady_clock;
    const clock::time_point bound = clock::now() + std::chrono::milliseconds(serve_bound_ms);
    std::unique_lock lock(mutex_);
    serve_posted_ = false;
    serving_ = true;
    for (;;) {
        auto call_waits = [&] { return carried_ && carried_->state == CarriedCall::State::waiting; };
        // The next call usually follows at once; the wait ends early when the program
        // thread sleeps, is held by the user's Pause or ends.
        changed_.wait_for(lock, std::chrono::milliseconds(serve_linger_ms),
                          [&] { return call_waits() || phase_ != ProgramPhase::busy || paused_; });
        // After the end of the program, the call waits for the loop to stop it.
        if (!call_waits() || phase_ == ProgramPhase::stopping || loop_ending_) break;
        if (clock::now() >= bound) {
            // The window gets its turn, then the calls go on.
            serve_posted_ = true;
            post_to_gui([this] { serve_program_calls(); });
            break;
        }
        CarriedCall& carried = *carried_;
        carried.state = CarriedCall::State::running;
        lock.unlock();
        carried_call_ = true;
        try {
            (*carried.call)();
        } catch (...) {
            carried.error = std::current_exception();
        }
        carried_call_ = false;
        lock.lock();
        carried.state = CarriedCall::State::done;
        changed_.notify_all();
    }
    serving_ = false;
    lock.unlock();
    // The calls' changes to the menus show in one new bar.
    if (menu_rebuild_pending_) menus_changed();
}

// --- the program thread -------------------------------------------------------------

int QtPlatform::run(std::function<void(Platform&)> entry) {
    start(std::move(entry));
    return run();
}

void QtPlatform::start(std::function<void(Platform&)> entry) {
    program_ended_ = false;
    loop_ending_ = false;
    close_pending_ = false;
    exit_status_ = 0;
    {
        std::lock_guard lock(mutex_);
        phase_ = ProgramPhase::busy;
        pending_.clear();
    }
    program_thread_ = std::thread([this, entry = std::move(entry)] { program_main(entry); });
}

int QtPlatform::run() {
    attach_to_application();
    frame_->show();
    running_ = true;
    QCoreApplication::exec();
    running_ = false;
    {
        // No menu action may run after the loop: the program thread's objects are going.
        std::lock_guard lock(mutex_);
        program_ended_ = true;
        pending_.clear();
        if (program_thread_running()) phase_ = ProgramPhase::stopping;
    }
    changed_.notify_all();
    // Calls the program thread is making still need the GUI thread to finish.
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (!program_thread_running()) break;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    program_thread_.join();
    QCoreApplication::sendPostedEvents();
    dialog_.reset();
    frame_->hide();
    return exit_status_;
}

bool QtPlatform::gui_ready() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return phase_ == ProgramPhase::stopping || attached_; });
    return attached_;
}

void QtPlatform::program_main(const std::function<void(Platform&)>& entry) {
    // Work for the GUI thread waits until there is an event loop to take it.
    auto post_end = [this](int status) {
        if (gui_ready()) post_to_gui([this, status] { end_program(status); });
    };
    try {
        entry(*this);
        post_end(0);
    } catch (const ProgramStopped&) {
    } catch (...) {
        const Ending ending = ending_of_current_exception();
        if (!ending.message.empty()) {
            try {
                on_gui([&] { show_runtime_error(ending.message); });
            } catch (...) {
            }
        }
        post_end(ending.status);
    }
    bool attached = false;
    {
        std::lock_guard lock(mutex_);
        phase_ = ProgramPhase::finished;
        attached = attached_;
    }
    changed_.notify_all();
    // Wakes the GUI thread if it waits for this thread to finish.
    if (attached) post_to_gui([] {});
}

// --- pauses ---------------------------------------------------------------------------

void QtPlatform::program_sleep(int milliseconds) {
    std::unique_lock lock(mutex_);
    auto stopping = [&] { return phase_ == ProgramPhase::stopping; };
    if (stopping()) throw ProgramStopped{};
    phase_ = ProgramPhase::idle;
    // The GUI thread, if it waits for a further call, goes back to its window.
    changed_.notify_all();
    if (!pending_.empty()) post_to_gui([this] { run_pending_actions(); });
    changed_.wait_for(lock, std::chrono::milliseconds(std::max(0, milliseconds)), stopping);
    // A menu action that runs now has the program to itself until it returns.
    changed_.wait(lock, [&] { return stopping() || (!action_running_ && !paused_); });
    if (stopping()) throw ProgramStopped{};
    phase_ = ProgramPhase::busy;
}

void QtPlatform::gui_sleep(int milliseconds) {
    end_action_if_closed();
    if (milliseconds <= 0) return;
    // The window keeps painting what is drawn, but takes no clicks or keys until the pause is over.
    QEventLoop loop;
    PauseInputFilter filter;
    QCoreApplication::instance()->installEventFilter(&filter);
    pause_loop_ = &loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    pause_loop_ = nullptr;
    QCoreApplication::instance()->removeEventFilter(&filter);
    end_action_if_closed();
}

void QtPlatform::end_action_if_closed() const {
    if (close_pending_) throw FrameClosed{};
}

void QtPlatform::sleep_ms(int milliseconds) {
    if (on_gui_thread()) gui_sleep(milliseconds);
    else program_sleep(milliseconds);
}

// --- menu actions ----------------------------------------------------------------

void QtPlatform::choose_item(int menu, int item) {
    // The position names the item that the bar on screen showed, even while a newer bar waits to be built.
    const MenuItem* chosen = shown_menus_.item(menu, item);
    if (!chosen || !shown_menus_.is_active(menu, item) || !chosen->action) return;
    request_action(chosen->action);
}

void QtPlatform::request_action(MenuAction action) {
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(action));
    }
    post_to_gui([this] { run_pending_actions(); });
}

void QtPlatform::run_pending_actions() {
    for (;;) {
        MenuAction action;
        {
            std::lock_guard lock(mutex_);
            if (action_running_ || program_ended_ || pending_.empty()) return;
            // Before start-up is over the program thread is busy; it asks again when it sleeps.
            if (phase_ != ProgramPhase::idle && phase_ != ProgramPhase::none) return;
            action = std::move(pending_.front());
            pending_.pop_front();
            action_running_ = true;
        }
        run_action(action);
        {
            std::lock_guard lock(mutex_);
            action_running_ = false;
        }
        changed_.notify_all();
        if (close_pending_) {
            close_pending_ = false;
            frame_->close();
        }
    }
}

void QtPlatform::run_action(const MenuAction& action) {
    try {
        action(false);
    } catch (const FrameClosed&) {
        // The frame closes once the action has unwound.
    } catch (...) {
        const Ending ending = ending_of_current_exception();
        if (!ending.message.empty()) show_runtime_error(ending.message);
        end_program(ending.status);
    }
}

void QtPlatform::show_runtime_error(const std::string& text) {
    show_notice(QMessageBox::Critical, QStringLiteral("Curvola"), latin1(text), frame_.get());
}

// --- the end ------------------------------------------------------------------------

void QtPlatform::end_program(int status) {
    if (program_ended_) return;
    program_ended_ = true;
    exit_status_ = status;
    {
        std::lock_guard lock(mutex_);
        pending_.clear();
    }
    // Any other exit mode keeps the window until the user closes it.
    if (running_ && exit_mode_ == exit_mode_no_persist) end_loop(status);
}

void QtPlatform::end_loop(int status) {
    loop_ending_ = true;
    QCoreApplication::exit(status);
}

bool QtPlatform::close_requested() {
    {
        std::lock_guard lock(mutex_);
        // A running action ends first, at its next pause, dialog or message at the
        // latest (a pause it is in ends now); the frame closes after it.
        if (action_running_) {
            close_pending_ = true;
            if (pause_loop_) pause_loop_->quit();
            return false;
        }
    }
    if (!program_ended_) {
        program_ended_ = true;
        exit_status_ = 0;
    }
    if (running_) end_loop(exit_status_);
    return true;
}

}  // namespace curvola

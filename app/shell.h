#pragma once

#include <functional>

namespace zpv::shell {

// Creates the shared connection object oPg (unconnected).
void dbeSys();

// The set-up after each login: item-name length, server process id, schema lists and search
// path of the chosen year, the default firm into SysKli.
void afterLogin();

// Logs the user out and drops the year's schema lists; the connection stays open.
void logout();

// The final result of the last main window (-1: leave to install an update).
int mainResult();
void setMainResult(int result);

// The login loop: login dialog, set-up, main window, logout, until a login is cancelled or
// the main window closes for an update. `login` and `mainWindow` are replaceable for tests.
struct LoopSteps
{
    std::function<bool()> login;
    std::function<int()> mainWindow;
};
void loginLoop(const LoopSteps &steps);

// The program's main procedure; returns the process's exit code.
int runMain(int keepAliveMs = 60000);

// The exit procedure: closes the connection and, after an update was prepared, starts the
// update script without waiting. Safe to run twice.
void appExit();

} // namespace zpv::shell

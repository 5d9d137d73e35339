#pragma once

// Qt looks into the user's runtime folder (XDG_RUNTIME_DIR) at start-up, and again when it
// opens a link, to learn whether it runs in a sandbox. Where the variable is unset it makes
// $TMPDIR/runtime-USER for that and leaves it behind. UsePrivateRuntimeFolder makes a private
// one for the run instead and names it in XDG_RUNTIME_DIR; it is removed however the program
// ends but by SIGKILL: by exit (the end of main, or Qt's own when the display goes), by a
// signal that ends it (SIGTERM, SIGINT, SIGHUP, a crash's), or by RemoveRuntimeFolder. Where
// the variable is set, it does nothing. Call it before creating the application.
void UsePrivateRuntimeFolder();

// Removes the folder UsePrivateRuntimeFolder made, if it is empty (what a program started from
// the window put there stays, and the folder with it). Safe in a signal handler.
void RemoveRuntimeFolder();

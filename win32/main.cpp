/*
 * Shows one form and exits with its message loop's result.
 */
#include <windows.h>

#include "form1.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // Owns the form until the loop returns.
    const std::unique_ptr<win32::Form1> form = win32::Form1::Create(instance);
    if (!form) return 1;
    form->Show(showCommand);
    return win32::RunMessageLoop(form->Window());
}

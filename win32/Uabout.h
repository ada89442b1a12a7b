#pragma once

#include <windows.h>

class TDesktopShell;

// The instructions window: the usage text in Memo1, and the author's e-mail
// address (Label1) and web page (Label2), which a click hands to the shell.
// A click in the text hides the window; closing it in any way only hides it,
// so the text typed into it and its position last as long as the program.
// Fixed frame with a close button only (no icon, no minimise or maximise),
// on top, owned by the main window, so it has no taskbar button and goes when
// the main window goes. Centred on the work area when first shown.
//
// Control IDs: Memo1 101, Label1 301, Label2 302.
class TAboutBox {
  public:
    // `owner` is the main window; `shell` takes the author's addresses.
    TAboutBox(HWND owner, TDesktopShell& shell);
    ~TAboutBox();
    TAboutBox(const TAboutBox&) = delete;
    TAboutBox& operator=(const TAboutBox&) = delete;

    HWND Handle() const { return handle_; }

    HWND Memo1 = nullptr;   // the usage text, which the user may edit
    HWND Label1 = nullptr;  // the author's e-mail address
    HWND Label2 = nullptr;  // the author's web page

    void Label1Click(HWND sender);
    void Memo1Click(HWND sender);
    void Label2Click(HWND sender);

    // Shown and not minimised.
    bool Shown() const;
    // Brings it to the front, activated, the focus in Memo1.
    void ShowInFront();
    // Hides it, as every way of closing it does.
    void Close();
    // Hides it with the minimised main window, and brings it back with the
    // restored one if it was shown.
    void HideWithOwner();
    void ShowWithOwner();

  private:
    template <class TWindow>
    friend LRESULT CALLBACK ObjectProcedure(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK MemoProcedure(HWND memo, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR self);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void Layout(UINT dpi);

    TDesktopShell& shell_;
    HWND handle_ = nullptr;
    bool placed_ = false;           // centred at its first showing
    bool hiddenWithOwner_ = false;  // shown when the main window was minimised
    bool memoPressed_ = false;      // the button went down in the memo
    HFONT windowFont_ = nullptr;
    HFONT memoFont_ = nullptr;
};

// The instructions window, created hidden at start-up and living as long as
// the program.
extern TAboutBox* AboutBox;

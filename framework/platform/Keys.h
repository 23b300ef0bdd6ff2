#pragma once

namespace Zest {

// The virtual-key codes that MSG_KEYDOWN and MSG_KEYUP carry and that every
// widget's KeyDown(int key) receives: the desktop's usual numbering, in which
// a letter key's code is its capital and a digit key's code is its digit.
// The SDL back-end (sdl/SdlEvents.cpp) makes them; game-controller buttons
// have their own codes, VK_PAD_* in Messages.h. Plain ints, so that they read
// as `case Key::Enter:` and `key == Key::Escape` against the int a widget gets.
namespace Key {

constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Alt = 18;
constexpr int Pause = 19;
constexpr int CapsLock = 20;
constexpr int Escape = 27;
constexpr int Accept = 30;  // an input method's Accept key; the SDL back-end never makes it
constexpr int Space = 32;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;

// The digits of the main row; the number pad's are Numpad0..Numpad9.
constexpr int Digit0 = '0', Digit1 = '1', Digit2 = '2', Digit3 = '3', Digit4 = '4';
constexpr int Digit5 = '5', Digit6 = '6', Digit7 = '7', Digit8 = '8', Digit9 = '9';

constexpr int A = 'A', B = 'B', C = 'C', D = 'D', E = 'E', F = 'F', G = 'G', H = 'H', I = 'I';
constexpr int J = 'J', K = 'K', L = 'L', M = 'M', N = 'N', O = 'O', P = 'P', Q = 'Q', R = 'R';
constexpr int S = 'S', T = 'T', U = 'U', V = 'V', W = 'W', X = 'X', Y = 'Y', Z = 'Z';

constexpr int Numpad0 = 96, Numpad1 = 97, Numpad2 = 98, Numpad3 = 99, Numpad4 = 100;
constexpr int Numpad5 = 101, Numpad6 = 102, Numpad7 = 103, Numpad8 = 104, Numpad9 = 105;
constexpr int NumpadMultiply = 106;
constexpr int NumpadAdd = 107;
constexpr int NumpadSubtract = 109;
constexpr int NumpadDecimal = 110;
constexpr int NumpadDivide = 111;

constexpr int F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117;
constexpr int F7 = 118, F8 = 119, F9 = 120, F10 = 121, F11 = 122, F12 = 123;

// Punctuation, named after the US layout's key (the code is the key's
// place, not the character it types).
constexpr int Semicolon = 186;
constexpr int Equals = 187;
constexpr int Comma = 188;
constexpr int Minus = 189;
constexpr int Period = 190;
constexpr int Slash = 191;
constexpr int Grave = 192;
constexpr int LeftBracket = 219;
constexpr int Backslash = 220;
constexpr int RightBracket = 221;
constexpr int Apostrophe = 222;

}  // namespace Key

}  // namespace Zest

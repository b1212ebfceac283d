// The editor's check of the code language of the command コードの実行, run when its dialog is
// confirmed: the text is parsed and evaluated by the game's rules, with names but without
// run-time values, and every error is shown in its own message box.
#pragma once

// 1 when the text has no error, else 0 after one box per error. `context` is passed through
// and not used. Evaluation is in 64 bits: a result outside 32 bits is an error, and a division
// by zero is reported only where the divisor is zero whatever the variables hold.
int CheckExpression(const char* text, int context);

// The one-line text of a command in the command lists of the flow page and the item effect
// page: a time prefix, the kind's name and the kind's settings in short.
#pragma once
#include "common/types.h"
#include "data/command.h"
#include "data/cstring.h"
#include "data/flow_tables.h"

#include <cstdint>

// A formatter appends the line of one command kind to `out` (which the caller has cleared).
using CmdSummaryFn = void (*)(cString& out, const cEdCommand& cmd);

// By flow kind 0-36 and by item/event kind 0-21; entry 0 is null (a kind-0 command has no text).
// Event kind k from 2 on runs the formatter of flow kind k + 15.
extern const CmdSummaryFn g_CmdSummaryTable[kCmdKinds + 1];
extern const CmdSummaryFn g_EventCmdSummaryTable[kEventCmdKinds + 1];

// The line of any command through the table of its set; a kind outside the table (a damaged
// file) gives no text.
void FormatCmdSummary(cString& out, const cEdCommand& cmd);

// Time prefixes: the value, after "P-" when the command runs in parallel with the next.
void AppendCmdTime(cString& out, const cEdCommand& cmd, int32_t value);
// The same with a formatted text of at most 259 characters.
void AppendCmdTimeText(cString& out, const cEdCommand& cmd, const char* fmt, ...) B4_PRINTF(3, 4);
void AppendCmdMark(cString& out);
// " ◆" and the kind's name (of the item/event table for an item command); "?" for a kind
// outside its table.
void AppendCmdName(cString& out, const cEdCommand& cmd);

// Run time in 1/10 s of a move given by speed (1/10 dot per frame) and distance (hbl, or dots
// with unit 1); 0 when the speed is 0.
double CalcMoveTime(int speed, int distance, int unit);
// Run time in 1/10 s of a circle move from start to end angle at speed (1/10 degree per frame).
double CalcCircleTime(int endAngle, int startAngle, int speed);

void FormatCmdWait(cString& out, const cEdCommand& cmd);
void FormatCmdLinearMove(cString& out, const cEdCommand& cmd);
void FormatCmdGroundTurnMove(cString& out, const cEdCommand& cmd);
void FormatCmdCircleMove(cString& out, const cEdCommand& cmd);
void FormatCmdChargeMove(cString& out, const cEdCommand& cmd);
void FormatCmdHomingMove(cString& out, const cEdCommand& cmd);
void FormatCmdOffscreenAvoidMove(cString& out, const cEdCommand& cmd);
void FormatCmdDisableMove(cString& out, const cEdCommand& cmd);
void FormatCmdChangeFacing(cString& out, const cEdCommand& cmd);
void FormatCmdJump(cString& out, const cEdCommand& cmd);
void FormatCmdShot(cString& out, const cEdCommand& cmd);
void FormatCmdSword(cString& out, const cEdCommand& cmd);
void FormatCmdSummonBlock(cString& out, const cEdCommand& cmd);
void FormatCmdSummonChara(cString& out, const cEdCommand& cmd);
void FormatCmdSummonItem(cString& out, const cEdCommand& cmd);
void FormatCmdFlowOp(cString& out, const cEdCommand& cmd);
void FormatCmdStageClear(cString& out, const cEdCommand& cmd);
void FormatCmdGameWait(cString& out, const cEdCommand& cmd);
void FormatCmdMessage(cString& out, const cEdCommand& cmd);
void FormatCmdWarp(cString& out, const cEdCommand& cmd);
void FormatCmdSetTarget(cString& out, const cEdCommand& cmd);
void FormatCmdStatusOp(cString& out, const cEdCommand& cmd);
void FormatCmdStatusOp2(cString& out, const cEdCommand& cmd);
void FormatCmdGetItem(cString& out, const cEdCommand& cmd);
void FormatCmdChangeGraphic(cString& out, const cEdCommand& cmd);
void FormatCmdChangeAnimeSet(cString& out, const cEdCommand& cmd);
void FormatCmdPlayAnime(cString& out, const cEdCommand& cmd);
void FormatCmdPlayEffect(cString& out, const cEdCommand& cmd);
void FormatCmdPlayCharaEffect(cString& out, const cEdCommand& cmd);
void FormatCmdPlayScrEffect(cString& out, const cEdCommand& cmd);
void FormatCmdShowPicture(cString& out, const cEdCommand& cmd);
void FormatCmdScreenColor(cString& out, const cEdCommand& cmd);
void FormatCmdChangeBackground(cString& out, const cEdCommand& cmd);
void FormatCmdPlaySound(cString& out, const cEdCommand& cmd);
void FormatCmdPlayBgm(cString& out, const cEdCommand& cmd);
void FormatCmdRunCode(cString& out, const cEdCommand& cmd);
void FormatCmdFlowChange(cString& out, const cEdCommand& cmd);  // item/event kind 1

#pragma once
// The picking passes over fragments of connection objects: the user gives a window or a secant line, every
// listed connection that it picks fragments of is opened for writing and handed to a worker, the temporary
// line goes, and the next pass begins until the input ends.

#include <functional>
#include <vector>

#include "platform/nrx/NcGe.h"
#include "platform/nrx/Resbuf.h"

class NcDbLine;
class ZT_Connect;

// One pass: the window's corners, or the secant line with its crossing of the connection at hand.
struct FragmentPass {
  bool secant = false;
  NcGePoint3d c1, c2;
  const NcDbLine* line = nullptr;
  NcGePoint3d crossing;
};

// The worker gets each connection open for writing (with a secant: each one it crosses once) and the vertex
// indices the pass picks, possibly none; it answers whether it changed anything.
using FragmentWorker = std::function<bool(ZT_Connect* conn, const FragmentPass& pass, const std::vector<int>& picked)>;

// Runs passes until the window or line input ends; true when any worker changed something.
bool RunFragmentPasses(const resbuf* conns, bool secant, const FragmentWorker& work);

// "УКАЖИТЕ ЛЭП-ОБЪЕКТЫ-->": the connections (of the purpose, when given) among the user's selection of
// connection objects; null after the message box noSelection or "Не выбраны ЛЭП". The chain is the caller's.
resbuf* SelectConnectObjects(const wchar_t* noSelection, const wchar_t* purpose);

// The picking method of the drawing (KV_SCHEME_PREF 174): true for secant lines.
bool SecantPickingMethod();
// The question "Укажите способ задания фрагмента": true for "Секущей линией".
bool AskSecantPickingMethod();

/*
 * Writes timing lines to stderr: milliseconds since the first Trace call, plus the absolute start
 * time for labels beginning "ma".
 */
#pragma once
#include <cstdio>
#include <time.h>
inline double TraceNowMs() { timespec t; clock_gettime(CLOCK_REALTIME, &t); return t.tv_sec * 1000.0 + t.tv_nsec / 1e6; }
inline void Trace(const char* what) { static double start = TraceNowMs(); if (what[0]=='m' && what[1]=='a') fprintf(stderr, "TRACE main-abs %.1f\n", start); fprintf(stderr, "TRACE %7.1f %s\n", TraceNowMs() - start, what); }

#pragma once

// Platform switches for the interface layer. A Windows build flips the id byte order
// (COM layout), the result-code table and the calling convention; everything else is shared.

#if defined(_WIN32)
#define SMTG_OS_WINDOWS 1
#define SMTG_OS_LINUX 0
#else
#define SMTG_OS_WINDOWS 0
#define SMTG_OS_LINUX 1
#endif

#ifndef SMTG_COM_COMPATIBLE
#if SMTG_OS_WINDOWS
#define SMTG_COM_COMPATIBLE 1
#else
#define SMTG_COM_COMPATIBLE 0
#endif
#endif

#if SMTG_OS_WINDOWS
#define PLUGIN_API __stdcall
#define SMTG_EXPORT_SYMBOL __declspec(dllexport)
#else
#define PLUGIN_API
#define SMTG_EXPORT_SYMBOL __attribute__((visibility("default")))
#endif

#define SMTG_OVERRIDE override

#pragma once

class QWidget;

enum class CpuFallbackAnswer { Continue, Quit, Dismissed };

/// Tells the user, modally, that the graphics processor has too little memory. GUI thread only.
CpuFallbackAnswer askAboutCpuFallback(QWidget* parent);

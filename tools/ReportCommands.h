#pragma once

// The report command of redtevo-tool. It needs a GUI application for fonts, so it creates its own
// instead of the console one the other commands share.
class ReportCommands {
public:
    // render-report TEMPLATE --pdf OUT [--ini FILE] [--desde YYYY-MM-DD --hasta YYYY-MM-DD]
    static int renderReport(int argc, char* argv[]);
    // Before a GUI application of the tool is made: an installer's console has no display, and
    // the offscreen platform still gives fonts.
    static void preparePlatform();
};

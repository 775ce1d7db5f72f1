// Resource identifiers of the editor module: 22500-22703, commands
// 45003-45053 and 45250-45381.
#pragma once

// Message types of the text model; each is also the number of the string
// that describes it.
#define EDITMSG_FONT_UPDATE 22575
#define EDITMSG_SPLITTER_SYNC 22576
#define EDITMSG_LINE_COUNT_CHANGED 22581
#define EDITMSG_INIT_CONTROLLER 22582
#define EDITMSG_REFRESH_COLORING 22583
#define EDITMSG_INVALIDATE_GUTTER 22584
#define EDITMSG_INVALIDATE_LINES 22585
#define EDITMSG_COMMAND 22586
#define EDITMSG_COMPOSITE_COMMAND 22587

// Strings of the text model.
#define IDS_KRXEDIT_FILE_READONLY 22600

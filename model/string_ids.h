#pragma once
// Numbers of the language strings the code names: captions, messages, buttons and the channel
// interchange texts. The texts are in lang/*.lng (and built in, files/language.h). The tables of
// menu, page and column captions carry their own numbers beside each caption.

namespace qx::msg {

inline constexpr int About = 1;     // About item and about box title, each with "..." appended
inline constexpr int OkButton = 2;  // the about box's button, the read/write dialog's close button
inline constexpr int Ok = 7;        // OK of the message and preview dialogs
inline constexpr int Cancel = 8;
inline constexpr int NewCommand = 13;            // the New menu item
inline constexpr int OpenCommand = 14;           // the Open menu item
inline constexpr int SaveCommand = 15;           // the Save menu item
inline constexpr int ReadCommand = 17;           // the Read menu item
inline constexpr int WriteCommand = 18;          // the Write menu item
inline constexpr int PortCaption = 58;           // caption: port cannot be opened / transfer failed
inline constexpr int PortError = 59;             // the port cannot be opened
inline constexpr int TransferFailed = 60;        // read or write with the radio failed
inline constexpr int Status = 61;                // status text of the main window and the read/write dialog
inline constexpr int ConfirmCaption = 62;        // caption of the New / Clear-channels question
inline constexpr int ConfirmText = 64;           // the New / Clear-channels question
inline constexpr int AutoAddButton = 80;         // the channel grid's auto-add button
inline constexpr int ClearChannelsButton = 96;   // the channel grid's clear-channels button
inline constexpr int ChannelFileCaption = 144;   // caption of channel-file messages
inline constexpr int NotChannelFile = 145;       // the file is not a channel file
inline constexpr int ChannelNotWritable = 146;   // %1 channel number, %2 column header
inline constexpr int SettingNotWritable = 147;   // %1 a setting's label
inline constexpr int ChannelFileTooLarge = 148;  // the file is too large to be a channel file
inline constexpr int NotGb18030 = 149;           // %1 line number: not valid GB18030 text

// Channel interchange (CHIRP CSV import and export, the clipboard text). Reasons are short
// phrases; Refusal puts column, value and reason together.
inline constexpr int Refusal = 150;  // %1 column, %2 value, %3 reason
inline constexpr int NotANumber = 151;
inline constexpr int NotInToneList = 152;
inline constexpr int ModeNotFm = 153;
inline constexpr int OutsideBand = 154;  // %1 frequency (MHz), %2 band range text
inline constexpr int OffRaster = 155;    // %1 frequency (MHz)
inline constexpr int LocationRange = 156;
inline constexpr int NoChannelLeft = 157;
inline constexpr int LocationTaken = 158;  // %1 channel, %2 line that took it
inline constexpr int UnknownValue = 159;
inline constexpr int AliasChanged = 160;        // %1 the text given, %2 the alias kept
inline constexpr int CommentDropped = 161;      // %1 the comment
inline constexpr int NonStandardTone = 162;     // %1 channel numbers, %2 tone
inline constexpr int ChannelNotExported = 163;  // %1 channel, %2 column header, %3 cell text
inline constexpr int TooLarge = 164;
inline constexpr int OpenQuote = 165;       // %1 line
inline constexpr int NotUtf8 = 166;         // %1 line
inline constexpr int MissingColumn = 167;   // %1 column name
inline constexpr int UnknownColumn = 168;   // %1 column header
inline constexpr int NothingWritten = 169;  // %1 number of refused rows
inline constexpr int PasteTitle = 175;
inline constexpr int ImportTitle = 176;
inline constexpr int Replaced = 177;  // %1 channels
inline constexpr int Refused = 178;   // %1 rows
inline constexpr int Warnings = 179;  // %1 warnings
inline constexpr int Line = 180;      // preview table headers 180-183
inline constexpr int Column = 181;
inline constexpr int Value = 182;
inline constexpr int Reason = 183;
inline constexpr int ExportCaption = 184;
inline constexpr int ImportCaption = 185;
inline constexpr int ExportedWithWarnings = 186;
inline constexpr int WarningLine = 187;  // %1 line, %2 text
inline constexpr int ChirpFilter = 188;  // file dialog filter of CHIRP CSV files
inline constexpr int ByLocation = 189;
inline constexpr int CutCommand = 171;
inline constexpr int PasteCommand = 172;
inline constexpr int ImportCommand = 173;

// Undo and redo: the Edit menu items, the names of the steps, and the question before unsaved
// changes are lost (caption ConfirmCaption, buttons SaveCommand, Discard and Cancel).
inline constexpr int UndoItem = 190;         // nothing to undo
inline constexpr int RedoItem = 191;         // nothing to redo
inline constexpr int UndoStep = 192;         // %1 the step
inline constexpr int RedoStep = 193;         // %1 the step
inline constexpr int EditChannelStep = 194;  // %1 channel
inline constexpr int ToggleStep = 195;       // %1 channel, %2 column header
inline constexpr int MoveStep = 196;         // %1 channel
inline constexpr int DeleteStep = 197;       // %1 channel
inline constexpr int SettingStep = 198;      // %1 the setting's label
inline constexpr int VoxOffStep = 199;
inline constexpr int BandCheckStep = 200;
inline constexpr int UnsavedChanges = 201;  // the question before Close, New, Open or Read
inline constexpr int DiscardButton = 202;

// Options menu switches.
inline constexpr int FastTransfer = 240;

// Safe transfers: cancel, verify after write, compare, backups.
inline constexpr int CancelledCaption = 210;
inline constexpr int ReadCancelled = 211;
inline constexpr int WriteCancelled = 212;    // the radio holds a partly written memory
inline constexpr int VerifyAfterWrite = 213;  // Options menu item
inline constexpr int VerifyCaption = 214;
inline constexpr int VerifyFailed = 215;     // followed by one line per difference
inline constexpr int ChannelCell = 216;      // %1 channel number, %2 column header
inline constexpr int EmptyValue = 217;       // how an empty cell or text is shown in a difference
inline constexpr int MemoryAt = 218;         // %1 address (four hex digits)
inline constexpr int OpenBackup = 219;       // File menu item
inline constexpr int CompareWithFile = 220;  // File menu item
inline constexpr int CompareTitle = 221;     // %1 the file's name
inline constexpr int CompareWhat = 222;      // compare table headers 222-224
inline constexpr int CompareThis = 223;
inline constexpr int CompareFile = 224;
inline constexpr int NoDifferences = 225;
inline constexpr int BackupFailed = 226;  // %1 why
inline constexpr int BackupSaved = 227;   // %1 the channel file of the backup
inline constexpr int Verified = 228;
inline constexpr int DifferenceCount = 229;  // %1 number of differences
inline constexpr int VerifyCancelled = 230;  // all written, the read-back stopped

// Serial devices and advice when a port cannot be opened, 250-259.
inline constexpr int DeviceAccessible = 250;    // the user can open the device
inline constexpr int DeviceNoPermission = 251;  // %1 group
inline constexpr int NoSerialDevice = 252;      // no serial device: is the cable plugged in?
inline constexpr int SerialDevicesPresent = 253;
inline constexpr int DeviceMissing = 254;        // %1 device
inline constexpr int DevicePermission = 255;     // %1 device, %2 group
inline constexpr int JoinGroup = 256;            // %1 group
inline constexpr int DeviceHeldBy = 257;         // %1 device, %2 program, %3 process number
inline constexpr int DeviceHeldByModemManager = 258;  // %1 device
inline constexpr int DeviceBusy = 259;           // %1 device
inline constexpr int ChooseDevice = 260;         // Options > Port item
inline constexpr int ChooseDeviceTitle = 261;
inline constexpr int DeviceColumn = 262;  // device table headers 262-264
inline constexpr int DescriptionColumn = 263;
inline constexpr int AccessColumn = 264;
inline constexpr int AssignTo = 265;  // %1 the COM item

}  // namespace qx::msg

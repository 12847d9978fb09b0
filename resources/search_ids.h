#pragma once
// Resource numbers of the search window and its seal selection.

#define IDD_SEARCH_WINDOW 131
#define IDB_SEAL_PLACEHOLDER 174     // 32 x 32, shown until a seal is chosen
#define IDI_SEARCH_WINDOW 249        // window icon, big and small

#define IDC_SEARCH_RUN 1143
#define IDC_SEARCH_STOP 1144
#define IDC_SEARCH_CATEGORY 1145     // drop-down list of the loaded tools
#define IDC_SEARCH_KEYWORD 1146
#define IDC_SEARCH_SEAL_BUTTON 1148
#define IDC_SEARCH_RESULT_LABEL 1150
#define IDC_SEARCH_CATEGORY_LABEL 1152
#define IDC_SEARCH_PHONE 1153
#define IDC_SEARCH_BY_KEYWORD 1157   // first of the radio group: keyword, phone, seal
#define IDC_SEARCH_BY_PHONE 1158
#define IDC_SEARCH_BY_SEAL 1159
#define IDC_SEARCH_HITS 1160
#define IDC_SEARCH_SEAL_PICTURE 1161
#define IDC_SEARCH_SEAL_NUMBER 1162  // hidden: the chosen seal's number
#define IDC_SEARCH_HIT_COUNT 1163

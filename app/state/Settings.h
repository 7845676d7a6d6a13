#pragma once

// Compiled-in settings. Each can be replaced at build time (-DVELMIRA_CONTENTS_URL=...); the base URL can
// also be given at run time (--server URL).

#ifndef VELMIRA_CONTENTS_URL
#define VELMIRA_CONTENTS_URL "http://127.0.0.1:8080"
#endif

#ifndef VELMIRA_STORE_DETAILS_URL
#define VELMIRA_STORE_DETAILS_URL "https://play.google.com/store/apps/details"
#endif

#ifndef VELMIRA_MORE_APP_0
#define VELMIRA_MORE_APP_0 "com.quorin.lumicafe"
#endif

#ifndef VELMIRA_MORE_APP_1
#define VELMIRA_MORE_APP_1 "com.quorin.petalgarden"
#endif

#ifndef VELMIRA_MORE_APP_2
#define VELMIRA_MORE_APP_2 "com.quorin.starlightbakery"
#endif

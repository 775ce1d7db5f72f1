/* String resources of the class-library tests. */
#pragma once

#define IDS_TEST_GREETING 100
#define IDS_TEST_FORMAT 101
#define IDS_TEST_LONG 102
#define IDS_TEST_TWO_ARGS 103

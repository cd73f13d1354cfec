// saveload's own message texts.
#pragma once

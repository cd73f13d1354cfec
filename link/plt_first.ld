/* Laid out before the programs' code: .init, which runs at every start,
   and the PLT, through which every call into the shared libraries goes.
   There they sit beside the functions of link/menu_functions.txt, which
   come first in the code; at the end of the code (where lld puts them)
   they would bring in up to 64 KiB of code that never runs. */
SECTIONS
{
  .init : { KEEP(*(SORT_NONE(.init))) }
  .plt : { *(.plt) }
}
INSERT BEFORE .text;

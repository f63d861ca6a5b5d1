# The installation data of data/, put into the program folder by data/CMakeLists.txt and
# taken from here by the tests and benchmarks (the build's program folder holds what its
# user changed).
set(VERKO_DATA_FILES
  MaiWordE.txt
  MaiWordJ.txt
  SubWordE.txt
  SubWordJ.txt
  edition.dat
  halvikjp.txt
  halvikus.txt
  mcapjp.dat
  mcapus.dat
  mhistjp.txt
  mhistus.txt
  mmsgjp.dat
  mmsgus.dat
  mstarjp.dat
  mstarus.dat
  mverjp.dat
  mverjp_xe.dat
  mverus.dat
  mverus_xe.dat
  mverusp.dat
  mverusp_j.dat
  mverusp_xe.dat
  s10t11t.dat
  sc.dat
  scaptjp.dat
  scaptus.dat
  shelpjp.dat
  shelpus.dat
  shistjp.txt
  shistus.txt
  sitemjp.dat
  sitemus.dat
  snotejp.dat
  snoteus.dat
  spnch.dat
  spncl.dat
  spns.dat
  srw.dat
  sseriesb.dat
  sseriesc.dat
  sseriess.dat
  sstarjp.dat
  sstarus.dat
  stdzch.dat
  stdzcl.dat
  stdzs.dat
  swarnjp.dat
  swarnus.dat
  tarvelpw.dat
  verkonjp.txt
  verkonus.txt
)
# Of those, the files an installation makes its own: its edition (edited by its user) and
# its service passwords (set with tarvel_set_password).
set(VERKO_INSTALLATION_FILES edition.dat tarvelpw.dat)

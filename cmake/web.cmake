# What only the web page has (configured with emcmake, built by `make web`):
# the module's link options and a static folder (ZAHLWERK_WEB_OUTPUT) with
# the page, the font and the texts. The
# libraries, the program and its links come from layers.txt and
# cmake/programs.cmake as in the native build.

set_target_properties(zahlwerk PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZAHLWERK_WEB_OUTPUT})
# Waits unwind the stack through Asyncify. Code that never waits nor calls
# back into code that does stays as it is, smaller and faster: Boost's
# numbers, the C library's formatting and allocation.
set(never_waits boost::* *printf* dlmalloc dlfree)
# Nor does taking memory (no handler for its lack is ever set), nor Boost's
# templates named with their return type first, nor the C++ runtime's type
# matching for exceptions.
list(APPEND never_waits "operator new*" "void boost::*" "bool boost::*" "__cxxabiv1::*")
# Boost's templates with other return types.
list(APPEND never_waits "int boost::*" "long long boost::*" "double boost::*")
# libc++'s strings, containers and number texts: they call no more than the
# constructors, assignments and destructors of what they hold. Not
# std::function, std::visit nor the algorithms, which call the caller's code.
list(APPEND never_waits "std::__2::basic_string*"
     "std::__2::vector*" "void std::__2::vector*" "std::__2::__vector_base*"
     "std::__2::__split_buffer*" "std::__2::pair*" "std::__2::optional*" "std::__2::__optional_*"
     "std::__2::allocator*" "std::__2::unique_ptr*" "std::__2::shared_ptr*"
     "std::__2::__shared_ptr_emplace*" "std::__2::__tree*" "std::__2::map*" "void std::__2::map*"
     "std::__2::__hash_table*" "std::__2::deque*" "std::__2::__deque_base*" "std::__2::to_string*"
     "std::__2::sto*" "std::__2::__fs::*")
# Sorting: calcul's points and the lists are sorted by comparisons of numbers.
list(APPEND never_waits "void std::__2::__sort*"
     "bool std::__2::__insertion_sort_incomplete*" "unsigned int std::__2::__sort*" "void std::__2::stable_sort*"
     "void std::__2::__stable_sort*")
# calcul's arithmetic, its evaluator and the parsers of its lines: numbers
# and texts in, numbers and texts out.
list(APPEND never_waits "CalculNumber*" "operator*(CalculNumber const&*)" "Power(CalculNumber*)" "Degrees(CalculNumber*)"
     "Apply(CalculFunction*)" "CheckShownRange*" "ExpressionEvaluator::*" "ParseExpression*"
     "(anonymous namespace)::ExactValue(*)*" "* (anonymous namespace)::Float*" "(anonymous namespace)::Parser::*"
     "(anonymous namespace)::Checked(*)*" "(anonymous namespace)::WholePower(*)*" "(anonymous namespace)::WholeRoot(*)*"
     "(anonymous namespace)::PrecisePower(*)*" "(anonymous namespace)::Sine(*)*"
     "(anonymous namespace)::Cosine(*)*" "(anonymous namespace)::SineOfPiMultiple(*)*"
     "(anonymous namespace)::ToPrecise(*)*" "(anonymous namespace)::FloorOf(*)*"
    )
# The texts of results and of the working steps, and the graph's analysis.
list(APPEND never_waits "DecimalText(*)*" "ResultText(*)*" "(anonymous namespace)::FractionText(*)*"
     "(anonymous namespace)::RoundedText(*)*" "*Working(std::__2::basic_string_view*)" "(anonymous namespace)::*WorkingRows&*"
     "Polynomial*" "ParsePolynomial*" "ParseEquation*" "ParseConstant*" "NumberText(*)*" "FactorText(*)*" "SumText(*)*" "LineText(*)*"
     "PowerText(*)*" "FactorisationText(*)*" "PrimeFactorsOf(*)*" "(anonymous namespace)::Analyser::*"
     "* (anonymous namespace)::Analyser::*" "SearchPoints(*)*" "HalvePrecise(*)*" "Known(*)*"
     "ShortestDecimal(*)*" "ReadTableCommand(*)*" "RowsOver(*)*" "TakeRanges(*)*" "MakeGraph(*)*"
     "(anonymous namespace)::ReadRange(PlotFunctionText const&*)*" "WrappedRows(*)*" "(anonymous namespace)::Number(double, int)"
     "(anonymous namespace)::RootOf(*)*" "(anonymous namespace)::DeterminantRow(*)*" "(anonymous namespace)::ValueRow(*)*")
# The number formats and readers, the lines' intersection, and what only
# draws into the screen's grid.
list(APPEND never_waits "FormatNumber(*)*" "(anonymous namespace)::LayOut(*)*" "TextToExactNumber(*)*"
     "Intersect(LineInput const&*)*" "Draw*(TextScreen&*)*" "(anonymous namespace)::Draw*(TextScreen&*)*"
     "(anonymous namespace)::MakeBackdrop(*)*" "FooterBar(*)*" "DisplayLine(*)*" "ExactNumber::*"
     "CheckGcdLcmEntries(*)*" "LineThrough(*)*" "(anonymous namespace)::Settle(*)*" "(anonymous namespace)::RootText(*)*"
     "(anonymous namespace)::ReadPoints(std::__2::basic_string_view*)*" "(anonymous namespace)::LinearEquation::*"
     "(anonymous namespace)::Position(Language*)*" "(anonymous namespace)::FitAround(*)*"
     "(anonymous namespace)::AnchorBytes(*)*")
# The lambdas of the graph's curves, their analysis and their drawing.
list(APPEND never_waits "std::__2::__function::__func<(anonymous namespace)::Analyser*>*"
     "std::__2::__function::__func<(anonymous namespace)::AnalysedCurves(*)*>*"
     "std::__2::__function::__func<SearchPoints(*)*>*" "std::__2::__function::__func<GraphExamination::Draw(*)*>*")
# The list program's file, its lines and its search (the waits are the
# viewer's, between the steps).
list(APPEND never_waits "FileSearch::*" "TextPager::*" "TextFile::*" "TextLines::*" "LineCount::*" "LineMatcher::*"
     "FoldedBytes::*" "OpenTextFile(*)*" "LineEndsBefore(*)*" "CountLineEnds(*)*" "FoldCase(*)*" "FindAll(*)*"
     "SearchAnchor(*)*" "RowOf(*)*")
# Phrases, the working's polynomials and rows, the texts of messages, the
# code page's conversions, and the graph's sampling of its curves.
list(APPEND never_waits "Phrase::*" "operator+(Phrase*)*" "operator+(Polynomial const&*)*"
     "operator-(Polynomial const&*)*" "operator*(Polynomial const&*)*" "operator-(ExactNumber const&*)*"
     "WorkingRows::*" "ShowWorking(*)*" "InputMessage(*)*" "TableRows::*" "Cp437ToUtf8(*)*"
     "Utf8ToCp437(*)*" "UnicodeToCp437(*)*" "WrapSpans(*)*" "KeysOfText(*)*" "Key::Typed(*)*"
     "TickValues(*)*" "FittedYRange(*)*" "Rasterise(*)*" "WindowFor(*)*" "Halve(*)*"
     "(anonymous namespace)::Tracer::*" "(anonymous namespace)::Bisect(*)*"
     "(anonymous namespace)::NoCellRow(*)*" "(anonymous namespace)::MessageRow(*)*"
     "(anonymous namespace)::LineTooLongMessage(*)*")
# What only draws into the grid or computes texts and numbers, found in
# the module among the functions Asyncify would otherwise instrument.
list(APPEND never_waits "TextScreen::*" "PrintNumber(*)*" "PrintFittedNumber(*)*" "AnyFits(*)*" "FittedFooter(*)*"
     "Parenthesised(*)*" "CheckFactorisationEntry(*)*" "IsInvalidEntry(*)*" "ReadPlotCommand(*)*"
     "ExpressionError::*" "PlotRanges::*" "PointSearch::*" "AnalysedCurve::*"
     "(anonymous namespace)::RangeEnd(*)*" "(anonymous namespace)::StepValue(*)*"
     "(anonymous namespace)::RangeText(*)*" "(anonymous namespace)::XLabels(*)*"
     "(anonymous namespace)::ShortNumber(*)*" "(anonymous namespace)::PointText(*)*"
     "(anonymous namespace)::Decimal(*)*" "(anonymous namespace)::ExactRoot(*)*"
     "(anonymous namespace)::Precise(*)*" "(anonymous namespace)::RadicalText(*)*"
     "(anonymous namespace)::SquareText(*)*" "(anonymous namespace)::RoundExactly(*)*"
     "(anonymous namespace)::Times(*)*" "(anonymous namespace)::ValueOf(*)*"
     "(anonymous namespace)::WholeNumber(*)*" "(anonymous namespace)::WholeNumbers(*)*"
     "(anonymous namespace)::Words(*)*" "(anonymous namespace)::ListText(*)*"
     "(anonymous namespace)::GcdName(*)*" "(anonymous namespace)::LcmName(*)*"
     "(anonymous namespace)::IsSmall(*)*" "(anonymous namespace)::Impossible(*)*"
     "(anonymous namespace)::SignChanges(*)*" "(anonymous namespace)::AppendExponent(*)*"
     "(anonymous namespace)::PowerOfTen(*)*" "(anonymous namespace)::Quote(*)*"
     "(anonymous namespace)::CurveName(*)*" "(anonymous namespace)::ShortenedInMiddle(*)*"
     "(anonymous namespace)::Put(*)*" "(anonymous namespace)::PrintAt(*)*"
     "(anonymous namespace)::PrintRow(*)*" "(anonymous namespace)::ClearRow(*)*"
     "(anonymous namespace)::BlankRestOfRow(*)*" "(anonymous namespace)::BlankBody(*)*"
     "(anonymous namespace)::EmptyLine(*)*" "(anonymous namespace)::Label(*)*"
     "(anonymous namespace)::Rule(*)*" "(anonymous namespace)::PutMark(*)*"
     "(anonymous namespace)::UnitFraction(*)*" "(anonymous namespace)::PrintFraction(*)*"
     "(anonymous namespace)::Extended(*)*" "(anonymous namespace)::FormatNonFinite(*)*"
     "(anonymous namespace)::LowerHalves()" "(anonymous namespace)::UpperHalves()"
     "(anonymous namespace)::Transcript::Add(*)*" "(anonymous namespace)::Transcript::Draw*(*)*")
list(TRANSFORM never_waits REPLACE "(.+)" "\"\\1\"")
list(JOIN never_waits "," never_waits)
target_link_options(zahlwerk PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 "-sASYNCIFY_REMOVE=[${never_waits}]" -sALLOW_MEMORY_GROWTH
                    -sENVIRONMENT=web -sFORCE_FILESYSTEM -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
)

# The page's files beside the module: its scripts, the style, the manifest
# and the font cut to the glyphs of code page 437 (the texts are copied
# beside them with the programs; index.html and sw.js come last, from
# cmake/web-finish.cmake).
set(page_files web/page.js web/page-text.js web/loading.js web/page.css web/manifest.webmanifest
               web/FONT-LICENSE)
foreach(file ${page_files})
  get_filename_component(name ${file} NAME)
  configure_file(${file} ${ZAHLWERK_WEB_OUTPUT}/${name} COPYONLY)
endforeach()
set(ZAHLWERK_FONT /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf CACHE FILEPATH
    "The monospace font the page's glyphs come from (fonts-dejavu-core)")
add_custom_command(
  OUTPUT ${ZAHLWERK_WEB_OUTPUT}/zahlwerk-mono.woff2
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/build/cp437-font ${ZAHLWERK_FONT}
          ${ZAHLWERK_WEB_OUTPUT}/zahlwerk-mono.woff2
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/build/cp437-font ${ZAHLWERK_FONT}
  COMMENT "The page's font: the code page 437 glyphs of ${ZAHLWERK_FONT}")
set(page_icons ${ZAHLWERK_WEB_OUTPUT}/icon.svg ${ZAHLWERK_WEB_OUTPUT}/icon-192.png ${ZAHLWERK_WEB_OUTPUT}/icon-512.png)
add_custom_command(
  OUTPUT ${page_icons}
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/build/page-icons ${ZAHLWERK_WEB_OUTPUT}
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/build/page-icons
  COMMENT "The page's icons")
# Last: index.html with the module's size, sw.js with the page's files and
# their version, the compressed copies.
add_custom_command(
  OUTPUT ${ZAHLWERK_WEB_OUTPUT}/index.html ${ZAHLWERK_WEB_OUTPUT}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DOUTPUT=${ZAHLWERK_WEB_OUTPUT} -P
          ${PROJECT_SOURCE_DIR}/cmake/web-finish.cmake
  DEPENDS zahlwerk ${ZAHLWERK_WEB_OUTPUT}/zahlwerk-mono.woff2 ${page_icons} ${page_files} ${ZAHLWERK_TEXTS}
          web/index.html web/sw.js cmake/web-finish.cmake scripts/build/inline-page
          scripts/build/split-module-data
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "The page's index, service worker and compressed copies")
add_custom_target(zahlwerk_page ALL DEPENDS ${ZAHLWERK_WEB_OUTPUT}/index.html ${ZAHLWERK_WEB_OUTPUT}/sw.js)

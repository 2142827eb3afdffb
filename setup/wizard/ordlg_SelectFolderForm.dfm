object SelectFolderForm: TSelectFolderForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Select folder in start menu'
  ClientHeight = 368
  ClientWidth = 470
  Font.Charset = ANSI_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Arial'
  Font.Style = []
  FormStyle = fsStayOnTop
  Position = poScreenCenter
  Scaled = False
  OnCreate = FormCreate
  OnResize = FormResize
  object LeftPanel: TPanel
    Left = 0
    Top = 0
    Width = 136
    Height = 316
    Align = alLeft
    BevelOuter = bvNone
    object ThemeBitmap: TImage
      Left = 0
      Top = 0
      Width = 136
      Height = 316
      Align = alClient
      Center = True
    end
  end
  object BottomPanel: TPanel
    Left = 0
    Top = 316
    Width = 470
    Height = 52
    Align = alBottom
    BevelOuter = bvNone
    object Bevel1: TBevel
      Left = 8
      Top = 6
      Width = 454
      Height = 2
      Shape = bsTopLine
    end
    object BackBtn: TTranslateBitBtn
      Left = 206
      Top = 17
      Width = 80
      Height = 25
      Caption = '< Previous'
      GLID = 4
      OnClick = BackBtnClick
    end
    object ProceedBtn: TTranslateBitBtn
      Left = 286
      Top = 17
      Width = 80
      Height = 25
      Caption = 'Next >'
      Default = True
      GLID = 5
      OnClick = ProceedBtnClick
    end
    object CancelBtn: TTranslateBitBtn
      Left = 382
      Top = 17
      Width = 80
      Height = 25
      Caption = 'Cancel'
      Cancel = True
      GLID = 6
      OnClick = CancelBtnClick
    end
  end
  object ContentPanel: TPanel
    Left = 136
    Top = 0
    Width = 334
    Height = 316
    Align = alClient
    BevelOuter = bvNone
    BorderWidth = 12
    object TopDescriptionLabel: TTranslateLabel
      Left = 12
      Top = 12
      Width = 310
      Height = 44
      Align = alTop
      AutoSize = False
      Caption = 'Setup will add program icons to the Program Folder listed below. You may type a new folder name, or select from the E&xisting Folders list.'
      WordWrap = True
      GLID = 41
    end
    object Spacer1: TTranslateLabel
      Left = 12
      Top = 56
      Width = 310
      Height = 18
      Align = alTop
      AutoSize = False
      Caption = ''
      GLID = 0
    end
    object ProgramFolders: TTranslateLabel
      Left = 12
      Top = 74
      Width = 310
      Height = 16
      Align = alTop
      AutoSize = False
      Caption = '&Program Folder'
      GLID = 42
    end
    object FolderEdit: TEdit
      Left = 12
      Top = 90
      Width = 310
      Height = 21
      Align = alTop
      TabOrder = 0
      OnChange = FolderEditChange
    end
    object Spacer2: TTranslateLabel
      Left = 12
      Top = 111
      Width = 310
      Height = 8
      Align = alTop
      AutoSize = False
      Caption = ''
      GLID = 0
    end
    object ExistingFolders: TTranslateLabel
      Left = 12
      Top = 119
      Width = 310
      Height = 16
      Align = alTop
      AutoSize = False
      Caption = 'E&xisting Folders'
      GLID = 43
    end
    object Spacer3: TTranslateLabel
      Left = 12
      Top = 135
      Width = 310
      Height = 8
      Align = alTop
      AutoSize = False
      Caption = ''
      GLID = 0
    end
    object FolderListBox: TListBox
      Left = 12
      Top = 143
      Width = 310
      Height = 161
      Align = alClient
      ItemHeight = 14
      Sorted = True
      TabOrder = 1
      OnClick = FolderListBoxClick
    end
  end
end
